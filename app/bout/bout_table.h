#pragma once
// The Bout window's contents as texts and numbers, built from the applied rounds alone.
#include <string>
#include <vector>

#include "engine/bout/applied_round.h"
#include "ui/controls.h"

using TextRows = std::vector<std::vector<std::string>>;

// The table's headings, one per column of boutRow.
std::vector<std::string> boutColumns();
// One round: number, endurance of A and B before and after, damage each dealt, the stun
// ratio each caused, the points, the decision, the running score and the round's notices.
std::vector<std::string> boutRow(const AppliedRound& round);
TextRows boutRows(const std::vector<AppliedRound>& rounds);

// The chart: each fighter's endurance after every round and accumulated damage, in the
// fighter's colour, damage dashed.
std::vector<ui::ChartSeries> boutSeries(const std::vector<AppliedRound>& rounds);

// A heading line and a line per row, fields between tabs (tabs and line breaks inside a
// field become spaces), as a spreadsheet or a forum post takes it from the clipboard.
std::string tabSeparated(const std::vector<std::string>& columns, const TextRows& rows);
// RFC 4180: CR LF line ends, a field with a comma, quote or line break quoted, quotes doubled.
std::string commaSeparated(const std::vector<std::string>& columns, const TextRows& rows);
