#!/usr/bin/env bash
# Bake every model into a scratch folder and compare it byte for byte with the committed sets.
#
# Usage (from any directory): tools/check-baked-meshes.sh
#
# Prints one sha256 for each side (over the sha256 of every file of Meshes and StudioMeshes,
# sorted by name, names included) and exits 1 when they differ, listing the differing files.
# Reshaping the generator must leave this passing; a deliberate change to the models instead
# bumps VERSION and commits the new files.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
committed=$root/resources/KovelaResources
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

digest() {
    # A file missing on one side changes the digest too, since the names are hashed.
    (cd "$1" && find Meshes StudioMeshes -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) |
        sha256sum | cut -d' ' -f1
}

TIMEFORMAT='bake took %1R s'
time python3 "$root/tools/bake-meshes.py" --out "$scratch" >/dev/null

baked=$(digest "$scratch")
want=$(digest "$committed")
echo "baked     $baked"
echo "committed $want"
if [[ $baked != "$want" ]]; then
    diff -rq "$committed/Meshes" "$scratch/Meshes" || true
    diff -rq "$committed/StudioMeshes" "$scratch/StudioMeshes" || true
    echo "baked meshes differ from the committed ones" >&2
    exit 1
fi
echo "baked meshes equal the committed ones"
