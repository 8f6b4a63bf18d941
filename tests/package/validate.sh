#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo and the man page pass their validators.
#   validate.sh DESKTOP_FILE METAINFO_FILE MAN_PAGE
set -u
desktop=$1 metainfo=$2 manpage=$3
status=0

desktop-file-validate "$desktop" || { echo "FAIL: desktop-file-validate $desktop"; status=1; }
appstreamcli validate --no-net "$metainfo" || { echo "FAIL: appstreamcli validate $metainfo"; status=1; }
# groff reports mistakes in a man page as warnings and still exits 0.
warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$manpage" 2>&1)
[ -z "$warnings" ] || { echo "FAIL: groff warns about $manpage:"; echo "$warnings"; status=1; }

[ $status -eq 0 ] && echo PASS
exit $status
