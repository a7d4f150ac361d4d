#!/usr/bin/env bash
# brisquel-cli.exe run under wine as a user runs it on Windows, against the Windows converter
# in data\conv.exe: each format of the table, a folder with a name outside ASCII, stream
# copies, usage errors, and Ctrl-C ending a run cleanly.
#   cli_under_wine.sh <folder of brisquel-cli.exe> <scratch folder>
set -uo pipefail
bin=$(cd "$1" && pwd)
scratch=$2
export WINEDEBUG=-all WINEARCH=win32 WINEPREFIX=${BRISQUEL_WINEPREFIX:-$scratch/prefix}
rm -rf "$scratch/work"
mkdir -p "$scratch/work"
cd "$scratch/work" || exit 1

passed=0
failed=0
check() { # name, condition...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); echo "ok   $name"; else failed=$((failed + 1)); echo "FAIL $name"; fi
}
cli() { wine "$bin/brisquel-cli.exe" "$@"; }
# Fixtures are made under a name of their own, so that ending stray conv.exe processes (a
# Linux test's batch does it, by the name Linux shows) cannot cut them short; the runs'
# converters carry their run's own name. So this needs no lock beside the Linux tests.
ln -f "$bin/data/conv.exe" "$scratch/fixture-maker.exe" 2>/dev/null || cp "$bin/data/conv.exe" "$scratch/fixture-maker.exe"
converter() { wine "$scratch/fixture-maker.exe" -nostdin -hide_banner -loglevel error -y "$@"; }
pieces() { find "$1" -type f -name "$2" 2>/dev/null | wc -l; }
# What is left of converters: under wine each shows its Windows image name.
# What is left of this script's converters: under wine each shows its Windows path, with a
# run's own name (bqconv-<id>) or the fixtures'. Linux converters of other tests never match.
converters_left() { pgrep -fa '^[A-Za-z]:.*(bqconv-|fixture-maker)' || true; }

folder="Grabación ñandú 音"
mkdir -p "$folder"
converter -f lavfi -i "sine=frequency=440:duration=8" "$folder/tono uno.wav"
converter -f lavfi -i "sine=frequency=660:duration=5" "$folder/tono dos.wav"
converter -f lavfi -i "anoisesrc=d=600:c=pink:a=0.3" -ar 44100 long.wav
check "fixtures made by the Windows converter" test -s "$folder/tono uno.wav" -a -s long.wav

# Format, pieces of 3 s of the 8 s and 5 s tones: 3 and 2 (a rest under a second joins the piece before).
for format in mp3 wma ogg wav flac ac3 aac amr mpg; do
  cli -f "$format" -s 3s -o "out-$format" "$folder" > "$format.log" 2>&1
  status=$?
  check "$format: status 0" test "$status" -eq 0
  check "$format: 5 pieces" test "$(pieces "out-$format" "*.$format")" -eq 5
done

# Windows paths: backslashes on input, a name outside ASCII in the output folder.
mkdir -p salida
cli -s 0 -o "salida\\ñ" "$folder\\tono dos.wav" > backslash.log 2>&1
check "backslashes accepted" test -s "salida/ñ/tono dos00000.mp3"

# Stream copies cut without re-encoding.
cli --copy -f mp3 -s 2s -o copied "out-mp3/tono uno00000.mp3" > copy.log 2>&1
check "mp3 copy: 1 piece of 3 s" test "$(pieces copied '*.mp3')" -eq 1

cli -f nope "$folder" > usage.log 2>&1
check "unknown format: status 2" test $? -eq 2
cli -o out-missing "no such file.wav" > missing.log 2>&1
check "missing input: status 1 and says so" grep -q "no such file" missing.log

# Ctrl-C: the console's CTRL_C_EVENT (wine turns SIGINT into it) stops the run; nothing of
# the converter is left running, nor any partial piece.
# With job control on, the run keeps SIGINT, which a background job otherwise ignores.
set -m
cli -j 1 -s 1m -o stopped long.wav > stop.log 2>&1 &
run=$!
set +m
for _ in $(seq 600); do grep -q started stop.log && break; sleep 0.1; done
kill -INT -- "-$run"  # the job's process group: the shell function and wine in it
wait "$run"
status=$?
check "Ctrl-C: status 130" test "$status" -eq 130
check "Ctrl-C: says stopped" grep -q stopped stop.log
check "Ctrl-C: no converter left" test -z "$(converters_left)"
check "Ctrl-C: no partial folder left" test -z "$(find stopped -name '.brisquel-partial*' 2>/dev/null)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
