#pragma once
// Which entries of the manual's keyword index a text typed into the index's filter shows.

#include <QString>

namespace cs::help {

// True when every word of query occurs somewhere in entry, case aside. A word is looked for by its
// stem, so a typed word finds the entry's other forms of it: "save" finds "Saving a calculator",
// "gauge" finds "Gauge scales" and "Gauges". An empty query matches every entry.
bool IndexEntryMatches(const QString& entry, const QString& query);

// How well entry answers query, for choosing the entry Return opens: 0 the entry is the query,
// 1 it starts with it, 2 any other match.
int IndexMatchRank(const QString& entry, const QString& query);

} // namespace cs::help
