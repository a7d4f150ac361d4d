#!/bin/bash
# The README's recipe for spreading a job over several machines, read from the README and run
# as printed: two users behind an sshd of this test's own on 127.0.0.1 are the two machines,
# Debian's parallel and rsync carry the files, brisquel-cli is the build's.
#   recipe_over_ssh.sh README BIN_FOLDER SCRATCH_FOLDER
set -euo pipefail

readme=$1
bin=$2
scratch=$3

fail() { echo "FAILED: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "needs root: an sshd logs other users in (the two machines) only when it runs as root"
for tool in /usr/sbin/sshd ssh ssh-keygen parallel rsync jq useradd userdel runuser; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test installs the test packages)"
done

# The recipe: the first shell block of the README's section on several machines.
recipe=$(awk '/^## Over several machines/ { section = 1 }
              section && /^```sh$/ { inside = 1; next }
              inside && /^```$/ { exit }
              inside' "$readme")
[ -n "$recipe" ] || fail "no recipe found in $readme"
extension=$(grep -o -- ' -f [a-z0-9]*' <<<"$recipe" | awk '{ print $2 }')
[ -n "$extension" ] || fail "the recipe names no format"

rm -rf "$scratch"
mkdir -p "$scratch"/home "$scratch"/local-home "$scratch"/job
chmod 755 "$scratch" "$scratch"/home

users=("bq$$h1" "bq$$h2")
made_users=()
sshd_pid=
made_run_sshd=
cleanup() {
  if [ -n "$sshd_pid" ]; then
    kill "$sshd_pid" 2>/dev/null || true
    wait "$sshd_pid" 2>/dev/null || true
  fi
  local user
  for user in "${made_users[@]}"; do
    userdel "$user" 2>/dev/null || userdel -f "$user" || true
  done
  [ -z "$made_run_sshd" ] || rmdir /run/sshd 2>/dev/null || true
  rm -rf "$scratch"/home
}
trap cleanup EXIT

for user in "${users[@]}"; do
  useradd -m -d "$scratch/home/$user" -p '*' -s /bin/sh "$user"
  made_users+=("$user")
  runuser -u "$user" -- "$bin/brisquel-cli" --version >/dev/null ||
    fail "user $user cannot run $bin/brisquel-cli: a folder above it is closed to other users"
done

ssh-keygen -q -t ed25519 -N '' -C '' -f "$scratch/host_key"
ssh-keygen -q -t ed25519 -N '' -C '' -f "$scratch/client_key"
cp "$scratch/client_key.pub" "$scratch/authorized_keys"
chmod 644 "$scratch/authorized_keys"
if [ ! -d /run/sshd ]; then
  mkdir -m 755 /run/sshd
  made_run_sshd=1
fi

# The machines run the build's brisquel-cli under the sanitizers' options of this run.
sanitizer_options=
for name in ASAN_OPTIONS UBSAN_OPTIONS; do
  [ -z "${!name:-}" ] || sanitizer_options+=" $name=${!name}"
done

# An unprivileged port that is free: sshd says which it got, or that the address was taken.
port=
for attempt in $(seq 1 20); do
  candidate=$(( 20000 + (RANDOM * 32768 + RANDOM + $$ + attempt) % 40000 ))
  cat >"$scratch/sshd_config" <<EOF
Port $candidate
ListenAddress 127.0.0.1
HostKey $scratch/host_key
PidFile none
AuthorizedKeysFile $scratch/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PermitRootLogin no
AllowUsers ${users[*]}
SetEnv PATH=$bin:/usr/local/bin:/usr/bin:/bin $sanitizer_options
EOF
  /usr/sbin/sshd -D -e -f "$scratch/sshd_config" >"$scratch/sshd.log" 2>&1 &
  sshd_pid=$!
  until grep -q 'Server listening' "$scratch/sshd.log" || ! kill -0 "$sshd_pid" 2>/dev/null; do
    sleep 0.1
  done
  if grep -q 'Server listening' "$scratch/sshd.log"; then
    port=$candidate
    break
  fi
  wait "$sshd_pid" || true
  sshd_pid=
  grep -q 'Address already in use' "$scratch/sshd.log" ||
    skip "sshd cannot run here: $(tr '\n' ' ' <"$scratch/sshd.log")"
done
[ -n "$port" ] || fail "no free port for sshd"

echo "[127.0.0.1]:$port $(cat "$scratch/host_key.pub")" >"$scratch/known_hosts"
{
  for i in 1 2; do
    printf 'Host host%s\n  HostName 127.0.0.1\n  Port %s\n  User %s\n' "$i" "$port" "${users[i-1]}"
  done
  printf 'Host *\n  IdentityFile %s\n  IdentitiesOnly yes\n  UserKnownHostsFile %s\n' \
    "$scratch/client_key" "$scratch/known_hosts"
  printf '  StrictHostKeyChecking yes\n  BatchMode yes\n'
} >"$scratch/ssh_config"
export PARALLEL_SSH="ssh -F $scratch/ssh_config"
export HOME=$scratch/local-home
for host in host1 host2; do
  used=$(ssh -F "$scratch/ssh_config" "$host" command -v brisquel-cli) ||
    fail "no ssh login to $host: $(cat "$scratch/sshd.log")"
  [ "$used" = "$bin/brisquel-cli" ] || fail "$host runs $used, not the build's brisquel-cli"
done

# A folder of awkward names, small inputs. broken.wav is no audio; lost.wav converts, but its
# return cannot land here: a non-empty folder stands where its piece would go.
cd "$scratch/job"
good=("lectures/week 1/intro.wav" "lectures/week 2/intro.wav" "lectures/it's \"quoted\".wav"
      'lectures/$(touch pwned).wav' "lectures/-dash.wav" "lectures/café ü.wav" 'lectures/price $5 *.wav'
      'lectures/back`tick` & semi;colon.wav')
mkdir -p "lectures/week 1" "lectures/week 2"
# The converter under its own name: tests of the window end every conv.exe of the user.
converter=$(readlink -f "$bin/data/conv.exe")
for file in "${good[@]}" lectures/lost.wav; do
  "$converter" -loglevel error -f lavfi -i sine=duration=2:sample_rate=8000 -ac 1 "$file"
done
head -c 6000 /dev/urandom >lectures/broken.wav
mkdir -p "lectures/lost.wav.pieces/lost00000.$extension"
echo keep >"lectures/lost.wav.pieces/lost00000.$extension/keep"
files=$(find lectures -type f -name '*.wav' | wc -l)
homes_before=$(cd "$scratch/home" && find . | sort)

status=0
bash -c "$recipe" >"$scratch/out" 2>"$scratch/err" || status=$?
echo "--- recipe's output (status $status)"
cat "$scratch/out"
echo "--- recipe's errors"
cat "$scratch/err"
echo "--- jobs.log"
cat jobs.log

grep -qx 'failed jobs: 1' "$scratch/out" || fail "parallel's exit status does not count the broken file alone"
awk -F '\t' 'NR > 1 && $NF ~ /broken\.wav$/ && $7 != 0 { found = 1 } END { exit !found }' jobs.log ||
  fail "jobs.log does not list broken.wav as failed"
awk -F '\t' 'NR > 1 && $NF !~ /broken\.wav$/ && $7 != 0 { bad = 1 } END { exit bad }' jobs.log ||
  fail "jobs.log lists a good file as failed"
[ "$(($(wc -l <jobs.log) - 1))" -eq "$files" ] || fail "jobs.log does not hold one job per file"

# The lost return is the one failure the check finds; every good file's pieces came back
# whole into its own folder.
grep -qx 'pieces that did not come back: 1' "$scratch/out" || fail "the lost return was not counted"
grep -q " lectures/lost.wav.pieces/lost00000.$extension\$" lost.txt || fail "lost.txt does not name the lost piece"
for file in "${good[@]}"; do
  sent=$(grep -F " $file.pieces/" sent.txt || true)
  [ -n "$sent" ] || fail "no piece of $file was reported"
  came=$(find "$file.pieces" -type f -printf "%s $file.pieces/%P\n" | sort)
  [ "$sent" = "$came" ] || fail "the pieces of $file did not all come back: sent $sent, came $came"
  base=$(basename "$file" .wav)
  [ -f "$file.pieces/${base}00000.$extension" ] || fail "$file.pieces holds no piece named after it"
done

[ -z "$(find "$scratch" -name pwned)" ] || fail "a name was run as a command"
homes_after=$(cd "$scratch/home" && find . | sort)
[ "$homes_before" = "$homes_after" ] ||
  fail "the job left things on the machines: $(diff <(echo "$homes_before") <(echo "$homes_after") | grep '^>' | tr '\n' ' ')"

machines=$(awk -F '\t' 'NR > 1 { print $2 }' jobs.log | sort -u | wc -l)
[ "$machines" -eq 2 ] || fail "the jobs ran on $machines machines, not 2"
echo "spread $files files over $machines machines"
