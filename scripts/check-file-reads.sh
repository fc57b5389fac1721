#!/bin/sh
# Every file the app reads goes through engine::ReadRegularFile (engine/core/RegularFile.cpp), which
# reads only regular files of a bounded size and never blocks on a FIFO or a device. This lists each
# line under engine/, hub/ and games/ that opens a file for reading some other way and exits 1;
# exits 0 on a clean tree. Writing (std::ofstream, O_WRONLY) is not reading and is not listed.
# Usage: scripts/check-file-reads.sh [ROOT]   (ROOT holds engine/, hub/, games/; the project's root by default)
root=${1:-$(dirname "$0")/..}
# The one place that opens files to read them.
allowed='^engine/core/RegularFile\.cpp:'
pattern='std::(i?fstream|basic_i?fstream)|(^|[^A-Za-z_])ifstream([^A-Za-z_]|$)|(^|[^A-Za-z_])open[[:space:]]*\(.*O_RDONLY|(^|[^A-Za-z_])fopen[[:space:]]*\(|freopen[[:space:]]*\(|SDL_RWFromFile|SDL_LoadFile[[:space:]]*\(|IMG_Load(Typed)?[[:space:]]*\(|IMG_LoadTexture[[:space:]]*\(|TTF_OpenFont(Index)?[[:space:]]*\(|Mix_Load(WAV|MUS)[[:space:]]*\('
status=0
for dir in engine hub games; do
  [ -d "$root/$dir" ] || continue
  hits=$(cd "$root" && grep -rnE "$pattern" "$dir" --include='*.cpp' --include='*.hpp' --include='*.h' --include='*.cc' |
         grep -vE "$allowed" | grep -v 'O_DIRECTORY')
  if [ -n "$hits" ]; then
    echo "$hits" | sed 's|^|reads a file without engine::ReadRegularFile: |'
    status=1
  fi
done
[ $status -eq 0 ] && echo "file reads hold: every file is read through engine::ReadRegularFile"
exit $status
