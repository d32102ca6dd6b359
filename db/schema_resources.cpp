// Anchor for the schema resource library.
