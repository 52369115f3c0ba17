#!/usr/bin/env bash
# Fails when any library that runs the match calls the C library's maths
# functions: libm picks its code path per processor at run time, so peers
# could compute different bits. The simulation uses QvMaths's own functions.
set -euo pipefail
list=${1:?usage: check_libm.sh <build>/simulation-libs.txt}
names='sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|sincos'
names+='|exp|exp2|exp10|expm1|log|log2|log10|log1p|logb|pow|pow10|sqrt|cbrt|hypot|fmod|remainder|remquo'
# the plain, float and long double names, and the old fast-math entry points
pattern="^(__)?($names)[fl]?(_finite)?$"
status=0
count=0
while IFS= read -r lib; do
  [ -n "$lib" ] || continue
  count=$((count + 1))
  if [ ! -f "$lib" ]; then echo "missing simulation library $lib"; status=1; continue; fi
  undefined=$(nm -A -u "$lib") || { echo "cannot read the symbols of $lib"; status=1; continue; }
  # lines read "<library>:<object>: U <symbol>"
  hits=$(echo "$undefined" | awk -v pattern="$pattern" '$NF ~ pattern { sub(/:[^:]*$/, "", $1); print $1 ": " $NF }')
  if [ -n "$hits" ]; then
    echo "C library maths in $(basename "$lib"):"; echo "$hits" | sed 's|^.*/||; s|^|  |'
    status=1
  fi
done < "$list"
echo "libm check: $count simulation libraries, $([ $status -eq 0 ] && echo clean || echo FAILED)"
exit $status
