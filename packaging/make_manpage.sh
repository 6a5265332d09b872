#!/usr/bin/env bash
# Writes the manual page cranksmith.1 from the program's own help, so that the page and
# `cranksmith --help` never disagree: the commands and their options are the help texts of the
# built program, the rest of the page is written here.
# Usage: make_manpage.sh PROGRAM OUTPUT VERSION
set -euo pipefail
program="$1"
output="$2"
version="$3"

# Text as roff shows it literally: backslashes, leading dots and quotes, and minus signs.
roff_text() {
  sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
}

help="$("$program" --help)"
commands="$(awk '/^Subcommands:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }' <<<"$help")"
[ -n "$commands" ] || { echo "make_manpage.sh: no commands in '$program --help'" >&2; exit 1; }

{
  cat <<ROFF
.TH CRANKSMITH 1 "" "cranksmith $version" "User Commands"
.SH NAME
cranksmith \\- engine and drag\\-racing calculators for hot\\-rod enthusiasts
.SH SYNOPSIS
.B cranksmith
.RI [ "Qt options" ]
.br
.B cranksmith
.I command
.RI [ options ]
.RI [ arguments ]
.br
.B cranksmith
.BR \\-\\-help " | " \\-\\-version
.SH DESCRIPTION
With no command,
.B cranksmith
opens the Cranksmith Calculator window: fifteen engine and vehicle calculators in English or
Metric units, five gauges, ET/MPH calibration, a tutorial and a manual.
Qt's own options, such as
.BI \\-platform " name" ,
.BI \\-style " name"
and
.BR \\-reverse ,
apply to the window.
.PP
The commands below run without a window or a display, on the same calculations the window makes;
among them:
.B calc
prints one calculation,
.B load
the results of a saved data file,
.B table
a calculator's results over a range of inputs, and
.B batch
one calculation for each line of JSON it reads.
Each command prints its own help with
.BR \\-\\-help .
.SH COMMANDS
ROFF
  for command in $commands; do
    echo ".SS $command"
    echo ".nf"
    "$program" "$command" --help | roff_text
    echo ".fi"
  done
  cat <<'ROFF'
.SH OPTIONS
.TP
.BR \-h ", " \-\-help
Print the help and exit.
.TP
.B \-\-version
Print the program's version and exit.
.SH FILES
.TP
.I $XDG_CONFIG_HOME/Cranksmith/Cranksmith Calculator/CSCalc.INI
The four ET/MPH calibration factors the window stores (with no
.B XDG_CONFIG_HOME
set, under
.IR ~/.config ).
The commands read them as the window reads them at start\-up and never write the file.
.TP
.I ~/Documents/Cranksmith Calculator/
Where the window's Save and Load windows start.
.SH EXIT STATUS
.TP
.B 0
Done.
.TP
.B 1
A file could not be read or written, a batch line gave an error, or there is no display to open
the window on.
.TP
.B 2
Bad usage: an unknown command, option or calculator, a missing or extra argument.
The problem is named in one line on standard error.
.SH EXAMPLES
.nf
cranksmith calc horsepower 450 5500
cranksmith calc \-\-metric displacement 86 86 4 \-\-json
cranksmith calc power\-from\-mph 120 3000 \-\-option "1/8 mile"
cranksmith table et\-from\-power \-\-vary 1=300:800:50 \-\- _ 3200
cranksmith table horsepower \-\-vary 1=300:600:50 \-\-vary 2=4000:7000:500 \-\-csv
echo '{"calculator": "rpm", "inputs": ["400", "350"]}' | cranksmith batch
.fi
ROFF
} >"$output"
