/*
 * Turns applied rounds into table rows, chart series and spreadsheet text, working from its
 * arguments without stored state. boutRows calls boutRow for each round, and the two text
 * exporters share separated, differing in separator, line end and field treatment. boutColumns and
 * boutRow have to stay in step, because their 14 entries are matched by position alone.
 */
#include "app/bout/bout_table.h"

#include "app/common/fighter_colors.h"
#include "base/numbers.h"

std::vector<std::string> boutColumns() {
  return {"Round",  "A before", "A after",  "B before", "B after",  "A dealt", "B dealt",
          "A stun", "B stun",   "A points", "B points", "Decision", "Score",   "Notice"};
}

namespace {

std::string joined(const std::vector<std::string>& texts, const std::string& separator) {
  std::string out;
  // A separator goes in only once something has been written, so an empty list gives an empty text
  // and a single notice stands alone.
  for (const std::string& t : texts) out += (out.empty() ? "" : separator) + t;
  return out;
}

// The held value of the damage field after the round. Never throws: the table is built after
// the ledger's change, where no error may escape; a sum beyond what the field holds is drawn as
// it is.
double heldDamage(double sum) {
  try {
    return damageHeldAfter(sum);
  } catch (const ConvertError&) {
    return sum;
  }
}

}  // namespace

std::vector<std::string> boutRow(const AppliedRound& r) {
  // What A dealt is what B took.
  return {toText(r.number),
          fixed(4, 1, r.enduranceBeforeA),
          fixed(4, 1, r.enduranceAfterA),
          fixed(4, 1, r.enduranceBeforeB),
          fixed(4, 1, r.enduranceAfterB),
          fixed(4, 1, r.damageTakenB),
          fixed(4, 1, r.damageTakenA),
          r.stunA,
          r.stunB,
          r.pointsA,
          r.pointsB,
          r.decision,
          toText(r.totals.score),
          joined(r.notices, " ")};
}

TextRows boutRows(const std::vector<AppliedRound>& rounds) {
  TextRows rows;
  rows.reserve(rounds.size());
  for (const AppliedRound& r : rounds) rows.push_back(boutRow(r));
  return rows;
}

std::vector<ui::ChartSeries> boutSeries(const std::vector<AppliedRound>& rounds) {
  std::vector<ui::ChartSeries> s{{"A endurance", kFighterAColor, false, {}},
                                 {"B endurance", kFighterBColor, false, {}},
                                 {"A damage", kFighterAColor, true, {}},
                                 {"B damage", kFighterBColor, true, {}}};
  // The indexes follow the order of the list above. Each series gets one value per round, so all
  // four stay the same length.
  for (const AppliedRound& r : rounds) {
    s[0].values.push_back(r.enduranceAfterA);
    s[1].values.push_back(r.enduranceAfterB);
    s[2].values.push_back(heldDamage(r.damageAfterA));
    s[3].values.push_back(heldDamage(r.damageAfterB));
  }
  return s;
}

namespace {

std::string tsvField(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string csvField(const std::string& text) {
  // A plain or empty field passes unchanged. The text say "hi" contains quotes, so it becomes "say
  // ""hi""" with the outer pair added.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

template <typename Field>
std::string separated(const std::vector<std::string>& columns, const TextRows& rows, char separator,
                      const char* lineEnd, Field field) {
  std::string out;
  auto line = [&](const std::vector<std::string>& texts) {
    // Each field is treated before the separator is added, so a separator inside a text cannot
    // split a column. The last line gets a line end too, and with no rows the heading line is
    // still written.
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) out += separator;
      out += field(texts[i]);
    }
    out += lineEnd;
  };
  line(columns);
  for (const auto& row : rows) line(row);
  return out;
}

}  // namespace

std::string tabSeparated(const std::vector<std::string>& columns, const TextRows& rows) {
  return separated(columns, rows, '\t', "\n", tsvField);
}

std::string commaSeparated(const std::vector<std::string>& columns, const TextRows& rows) {
  return separated(columns, rows, ',', "\r\n", csvField);
}
