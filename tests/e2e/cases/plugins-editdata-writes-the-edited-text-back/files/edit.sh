#!/bin/sh
# The user's editor: changes the text it is given, in place.
sed -i 's/BC/xy/' "$1"
