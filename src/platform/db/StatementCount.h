#pragma once

// Lets a store on a connection of its own (the accounting ledger) count its
// statements with the data layer's, so that the benchmarks show them too.
namespace db {

// One statement text prepared (or run directly) and run once.
void countStatement();

} // namespace db
