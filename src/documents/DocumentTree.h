#pragma once

#include "documents/DocumentStore.h"

#include <QString>
#include <QStringList>

#include <vector>

// The four kinds of record that hold documents, and the rows of the document
// tree built from the roots' query results (no widgets, no database).
namespace documents {

enum class HostKind { Bus, Driver, Ticket, Action };

struct TreeRoot {
    QString caption;
    RootQuery query;
};

// What each kind of host gives the document panel.
struct HostProfile {
    QString mapType;
    std::vector<TreeRoot> roots;
    bool boldRoots = true;
    bool takesDroppedFiles = true;
    QString missingFieldsMessage;
};
HostProfile hostProfile(HostKind kind);

// The tree's columns: name, type, and the hidden document, category and attachment ids.
inline constexpr int kTreeCols = 5;
inline constexpr int kColName = 0;
inline constexpr int kColType = 1;
inline constexpr int kColDocID = 2;
inline constexpr int kColCatID = 3;
inline constexpr int kColMapID = 4;

enum class TreeRowKind { Root, Category, Document };

struct TreeLine {
    TreeRowKind kind = TreeRowKind::Document;
    int level = 0;     // outline level of a node row (root 0, category 1)
    QStringList cells; // kTreeCols texts
    bool bold = false; // column 0 in bold
    bool isNode() const { return kind != TreeRowKind::Document; }
};

struct RootResult {
    QString caption;
    std::vector<TreeEntry> entries; // ordered by category name, name, type
};

// Each root row, then under it a category row whenever the category name
// changes (an exact comparison, new at every root) and the document rows.
std::vector<TreeLine> buildTree(const std::vector<RootResult>& roots, bool boldRoots);

} // namespace documents
