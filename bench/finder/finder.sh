#!/usr/bin/env bash
# Times a name search over every given name of the name dictionary of mecab-ipadic against three
# conditions, with the starter groups (whole name, vowels, consonants): reading the dictionary,
# spelling each name after the family name and counting its three numbers. Prints the best
# wall-clock time of RUNS runs and how many names were kept.
# Usage: bench/finder/finder.sh [BUILD_DIR]   (RUNS=5)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${VELMOTH_BUILD_DIR:-$root/build}}
tool=$build/src/velmoth-batch
starter=$build/packaging/velmoth-starter
dictionary=/usr/share/mecab/dic/ipadic/Noun.name.csv
runs=${RUNS:-5}
[ -x "$tool" ] && [ -x "$starter" ] || {
  echo "no $tool or $starter: build velmoth-batch and velmoth-starter first" >&2
  exit 1
}
[ -r "$dictionary" ] || { echo "no $dictionary: apt install mecab-ipadic" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$starter" "$tmp/groups" >/dev/null
search=(--groups "$tmp/groups" --family 山田 --given-names --want-destiny 3,11
  --want-soul 1,3,5,7,9 --want-personality 2,4,6,8)

echo "velmoth-batch ${search[*]:2}"
echo "$(nproc) cores, $(. /etc/os-release && echo "$PRETTY_NAME")"
best=
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$tool" "${search[@]}" >"$tmp/out.tsv"
  ms=$((($(date +%s%N) - start) / 1000000))
  { [ -z "$best" ] || [ "$ms" -lt "$best" ]; } && best=$ms
done
echo "$(($(wc -l <"$tmp/out.tsv") - 1)) names kept; best of $runs: ${best} ms"
