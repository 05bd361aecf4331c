#!/bin/sh
# The user's editor: finds the terminal handed over (canonical input, echo
# on), then changes the text it is given, in place.
stty -a | grep -q -e ' -icanon' -e ' -echo ' && exit 9
sed -i 's/BC/xy/' "$1"
