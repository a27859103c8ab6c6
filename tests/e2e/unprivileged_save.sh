#!/bin/sh
# A save by an ordinary user: a file that user may not write stays as it was,
# in a folder where the rename alone would have succeeded; a file the user may
# write is replaced and keeps its mode. Runs the program as nobody (65534), so
# it proves something even when the tests run as root; without setpriv or the
# right to change users it fails rather than skipping.
set -eu
program=$1
setup=$2  # a setup file of a detailed gas, loaded first: a save needs a method
as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
chmod 0777 "$dir"
printf 'keep me\n' > "$dir/protected.sav"
chmod 0444 "$dir/protected.sav"
: > "$dir/writable.sav"
cp "$setup" "$dir/gas.sav"
chmod 0644 "$dir/gas.sav"
# The build folder may be closed to other users: run a copy from here.
mkdir "$dir/bin"
cp "$program" "$dir/bin/gasz32"
chmod 0755 "$dir/bin" "$dir/bin/gasz32"
program=$dir/bin/gasz32
chmod 0666 "$dir/writable.sav"
$as_nobody sh -c 'test "$(id -u)" = 65534' || { echo "cannot run as user 65534"; exit 1; }

out=$(printf '\n10\n%s\n9\n%s\n\n9\n%s\nX\n' "$dir/gas.sav" "$dir/protected.sav" "$dir/writable.sav" |
      $as_nobody "$program")
fail=0
[ "$(cat "$dir/protected.sav")" = "keep me" ] || { echo "protected file replaced"; fail=1; }
[ "$(stat -c %a "$dir/protected.sav")" = 444 ] || { echo "protected file's mode changed"; fail=1; }
echo "$out" | grep -q "Cannot save the setup to $dir/protected.sav: Permission denied" ||
  { echo "no message for the protected file"; fail=1; }
grep -q 'Program selection' "$dir/writable.sav" || { echo "writable file not saved"; fail=1; }
[ "$(stat -c %a "$dir/writable.sav")" = 666 ] || { echo "writable file's mode changed"; fail=1; }
[ "$(ls -A "$dir" | wc -l)" = 4 ] || { echo "temporary file left behind"; fail=1; }
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
