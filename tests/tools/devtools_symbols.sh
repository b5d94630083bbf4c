#!/bin/sh
# Usage: devtools_symbols.sh EXECUTABLE present|absent
# Looks for the debug console's and the service test panel's symbols in the executable.
exe="$1"
want="$2"
count=$(nm -C "$exe" 2>/dev/null | grep -c -E 'Quillo::GM::|Parloom::ParloomSDKDemo|BuildServicePanelScene|AttachDebugConsole')
if ! nm "$exe" >/dev/null 2>&1; then
  echo "can not read the symbols of $exe" >&2
  exit 1
fi
if [ "$want" = present ] && [ "$count" -eq 0 ]; then
  echo "the developer tools are missing from $exe" >&2
  exit 1
fi
if [ "$want" = absent ] && [ "$count" -ne 0 ]; then
  echo "a player's build holds $count developer-tool symbols:" >&2
  nm -C "$exe" | grep -E 'Quillo::GM::|Parloom::ParloomSDKDemo|BuildServicePanelScene|AttachDebugConsole' | head >&2
  exit 1
fi
echo "developer tools $want in $exe ($count symbols)"
