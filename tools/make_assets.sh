#!/bin/sh
# Regenerates every picture, the icon, the music, the effects and the contact sheet.
# Run from anywhere; the outputs are committed, so building the game never needs this.
# Needs Debian's python3 with python3-pil (apt-get install -y python3-pil).
set -eu
here=$(dirname "$0")
py=/usr/bin/python3
"$py" "$here/make_pictures.py"
"$py" "$here/make_icon.py"
"$py" "$here/make_music.py"
"$py" "$here/make_sounds.py"
"$py" "$here/make_contact_sheet.py"
