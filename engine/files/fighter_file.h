#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/bout/records.h"

// A fighter file holds one 72-byte Fighter record; the older form one 48-byte record
// with the doubles in another order and CON and HGT as bytes. The size alone tells them
// apart; any other size is no fighter file.
constexpr std::size_t kOldFighterRecordSize = 48;
inline constexpr const char* kFighterExtension = ".ftr";
inline constexpr const char* kFighterFilter = "Fighter (*.ftr)|*.ftr|All Files (*.*)|*.*";
inline constexpr const char* kOldFighterNotice =
    "This is an old save file. Reading and updating file.";
// The report for a file of any other size; nothing is read from it or written to it.
std::string notAFighterFileMessage(const std::string& path, std::uint64_t size);

enum class FighterFileForm { Current, Old, Other };

FighterFileForm fighterFileFormOfSize(std::uint64_t size);

// Reads the 48 bytes of an old record and converts them: the five doubles move to their
// fields, CON and HGT become doubles, cut and build are sign-extended, padding is dropped.
Fighter decodeOldFighter(const unsigned char* bytes);

// A whole fighter file's content: the fighter of a 72- or 48-byte file, nothing otherwise.
std::optional<Fighter> decodeFighterFile(const unsigned char* bytes, std::size_t size);

// The texts and list positions that the fighter fill puts into one side's fields.
struct FighterFill {
  std::string strength, knockoutPower, speed, agility, chin, conditioning,
      height;         // in the order they are filled
  int cutIndex = -1;  // -1: no selection
  int buildIndex = -1;
  std::string rating, status;
};

// A stat as its field shows it: rounded to the nearest whole number, halves to even.
// A value beyond the whole-number range (or not a number) throws FloatError.
std::string fighterStatText(double v);

// The fill of a record; throws FloatError for a stat fighterStatText refuses.
FighterFill makeFighterFill(const Fighter& f);
