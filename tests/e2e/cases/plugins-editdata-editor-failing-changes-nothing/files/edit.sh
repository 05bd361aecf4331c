#!/bin/sh
# An editor that changes the text and then fails.
sed -i 's/BC/xy/' "$1"
exit 3
