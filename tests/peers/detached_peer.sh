#!/bin/sh
# Runs a program for a test program under Wine.  Wine starts a Linux program
# but hands it neither the test's standard output nor a handle to stop it or
# wait for it, so files stand in for both:
#
#   detached_peer.sh server READY STOP program [args...]
#     the program's first line of output goes to READY once it is written
#     (what it says on standard error to READY.err); the program
#     is stopped once STOP exists (or after 15 minutes, should the test die)
#   detached_peer.sh run OUTPUT STATUS program [args...]
#     the program's output goes to OUTPUT (/dev/null for none), then its exit
#     code to STATUS
PATH=/usr/bin:/bin
export PATH
# Wine leaves the test's terminal to the Linux program: nothing of ours there.
exec >/dev/null 2>&1
mode=$1 first=$2 second=$3
shift 3
if [ "$mode" = run ]; then
  "$@" >"$first" 2>&1
  echo $? >"$second.tmp"
  mv "$second.tmp" "$second"
  exit 0
fi
out=$first.out
"$@" >"$out" 2>"$first.err" &
pid=$!
while ! grep -q . "$out" 2>/dev/null && kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
head -n 1 "$out" >"$first.tmp"
mv "$first.tmp" "$first"
i=0
while [ ! -e "$second" ] && kill -0 "$pid" 2>/dev/null && [ $i -lt 18000 ]; do
  sleep 0.05
  i=$((i + 1))
done
kill "$pid" 2>/dev/null
wait "$pid"
touch "$first.done"
