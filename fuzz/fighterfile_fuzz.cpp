// The fighter-file reader on arbitrary file contents: the size decides the form, the fill
// texts are built, and a record read back re-encodes to the same bytes.
#include <cstdlib>
#include <cstring>

#include "base/errors.h"
#include "engine/files/fighter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto fighter = decodeFighterFile(data, size);
  if (!fighter) {
    if (fighterFileFormOfSize(size) != FighterFileForm::Other) std::abort();
    return 0;
  }
  try {
    makeFighterFill(*fighter);
  } catch (const FloatError&) {
    // A stat with no whole number to show abandons the load; that is a report, not a crash.
  }
  // Compared as bytes: a damaged file may hold NaNs, which never equal themselves.
  auto bytes = encodeFighter(*fighter);
  if (encodeFighter(decodeFighter(bytes.data())) != bytes) std::abort();
  if (size == kFighterRecordSize && std::memcmp(bytes.data(), data, 66) != 0) std::abort();
  for (std::size_t i = 66; i < kFighterRecordSize; ++i)
    if (bytes[i] != 0) std::abort();
  return 0;
}
