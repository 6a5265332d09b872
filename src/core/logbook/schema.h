#pragma once
// The logbook's tables, and the forward steps that bring an older logbook up to this program's
// version. Each step is applied once, in order, inside the transaction that sets PRAGMA
// user_version to its number; version 1 is the first.

namespace cs::logbook {

class Connection;

struct SchemaStep {
    int version;     // user_version after the step
    const char* sql; // the program's own SQL
};

// The steps from an empty database, in order; the last one's version is kSchemaVersion.
const SchemaStep* SchemaSteps(int& count);

// Applies every step above the current user_version in one IMMEDIATE transaction and stamps the
// application id. Reads the version again under the write lock, so two programs creating or
// upgrading the same file at once apply each step once.
void MigrateToCurrent(Connection& db);

} // namespace cs::logbook
