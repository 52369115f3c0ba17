#!/usr/bin/env bash
# Fails when any library that runs the match holds a fused multiply-add or
# calls the C library's maths functions: peers without FMA would compute
# different bits, and libm picks its code path per processor at run time. The
# simulation uses QvMaths's own functions.
set -euo pipefail
list=${1:?usage: check_fma.sh <build>/simulation-libs.txt}
names='sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|sincos'
names+='|exp|exp2|exp10|expm1|log|log2|log10|log1p|logb|pow|pow10|sqrt|cbrt|hypot|fmod|remainder|remquo'
# the plain, float and long double names, and the old fast-math entry points
libm="^(__)?($names)[fl]?(_finite)?$"
fma=0
maths=0
count=0
while IFS= read -r lib; do
  [ -n "$lib" ] || continue
  count=$((count + 1))
  if [ ! -f "$lib" ]; then echo "missing simulation library $lib"; fma=1; maths=1; continue; fi
  dis=$(objdump -d --no-show-raw-insn "$lib") || { echo "cannot disassemble $lib"; fma=1; continue; }
  hits=$(echo "$dis" | grep -E '^[[:space:]]*[0-9a-f]+:[[:space:]]+v?fn?m(add|sub)' || true)
  if [ -n "$hits" ]; then
    echo "fused multiply-add in $lib:"; echo "$hits" | head -5
    fma=1
  fi
  undefined=$(nm -A -u "$lib") || { echo "cannot read the symbols of $lib"; maths=1; continue; }
  # lines read "<library>:<object>: U <symbol>"
  hits=$(echo "$undefined" | awk -v pattern="$libm" '$NF ~ pattern { sub(/:[^:]*$/, "", $1); print $1 ": " $NF }')
  if [ -n "$hits" ]; then
    echo "C library maths in $(basename "$lib"):"; echo "$hits" | sed 's|^.*/||; s|^|  |'
    maths=1
  fi
done < "$list"
echo "fma check: $count simulation libraries, $([ $fma -eq 0 ] && echo clean || echo FAILED)"
echo "libm check: $count simulation libraries, $([ $maths -eq 0 ] && echo clean || echo FAILED)"
exit $((fma | maths))
