#!/usr/bin/env bash
# Fails when any library that runs the match holds a fused multiply-add:
# peers without FMA would compute different bits.
set -euo pipefail
list=${1:?usage: check_fma.sh <build>/simulation-libs.txt}
status=0
count=0
while IFS= read -r lib; do
  [ -n "$lib" ] || continue
  count=$((count + 1))
  if [ ! -f "$lib" ]; then echo "missing simulation library $lib"; status=1; continue; fi
  dis=$(objdump -d --no-show-raw-insn "$lib") || { echo "cannot disassemble $lib"; status=1; continue; }
  hits=$(echo "$dis" | grep -E '^[[:space:]]*[0-9a-f]+:[[:space:]]+v?fn?m(add|sub)' || true)
  if [ -n "$hits" ]; then
    echo "fused multiply-add in $lib:"; echo "$hits" | head -5
    status=1
  fi
done < "$list"
echo "fma check: $count simulation libraries, $([ $status -eq 0 ] && echo clean || echo FAILED)"
exit $status
