/*
 * Constant word lists and a table of towns from which generated names, acts, venues, addresses and
 * tours are drawn. Each list is a constexpr std::array whose length is deduced from its
 * initializer, except kPlaces, whose length is fixed at 24. kActForms holds templates with
 * numbered placeholders %1 to %4 that other code fills in. Apostrophes and accented letters appear
 * on purpose, in names, towns, streets and tour titles alike.
 */
#pragma once

#include <array>

// Word lists for the generated office's names and places. Some carry
// apostrophes, as real names do, so that every statement meets them.
namespace gendata::texts {

// 40 first names, including accented ones such as Renée and Siobhán whose bytes depend on the
// source file's encoding, and D'Andre with an apostrophe.
inline constexpr std::array kFirstNames = {
    "Aaron", "Abby",   "Bella",  "Brent",   "Carla",   "Colm",  "Dana",  "Dmitri", "Eileen", "Emeka",
    "Farah", "Gino",   "Hattie", "Ines",    "Jamal",   "Kiera", "Lars",  "Maeve",  "Nadia",  "Owen",
    "Pilar", "Quincy", "Rosa",   "Sean",    "Tamsin",  "Uma",   "Vince", "Wren",   "Xavier", "Yara",
    "Zeke",  "Renée",  "José",   "Siobhán", "D'Andre", "Lou",   "Marty", "Nell",   "Otis",   "Pearl",
};

// 32 surnames; four carry an apostrophe (O'Brien, O'Neil, D'Amico, N'Diaye).
inline constexpr std::array kLastNames = {
    "O'Brien", "O'Neil", "D'Amico",  "McAllister", "Nguyen",  "Okafor",   "Petrov", "Quinlan",
    "Ramos",   "Sato",   "Turner",   "Underwood",  "Vasquez", "Whitaker", "Young",  "Zimmer",
    "Abbott",  "Becker", "Castro",   "Dubois",     "Ellison", "Fontaine", "Garza",  "Halloran",
    "Ivers",   "Jansen", "Kowalski", "Lindqvist",  "Moreau",  "N'Diaye",  "Ortega", "Prescott",
};

// 27 adjectives; Howlin' and Ramblin' end in an apostrophe, so it can fall at the end of a word as
// well as inside one.
inline constexpr std::array kActWords = {
    "Rusty",   "Velvet",   "Midnight", "Crooked", "Silver", "Hollow", "Electric", "Lonesome", "Copper",
    "Howlin'", "Ramblin'", "Wild",     "Neon",    "Paper",  "Iron",   "Southern", "Static",   "Golden",
    "Broken",  "Salt",     "Honey",    "Thunder", "Cactus", "Desert", "Harbor",   "Mountain", "River",
};

// 26 plural nouns, one short of the 27 words above, so the two lists are not paired index by
// index.
inline constexpr std::array kActNouns = {
    "Mules",  "Sparrows", "Kings",   "Outlaws",  "Prophets",  "Saints",  "Drifters", "Lanterns", "Wolves",
    "Angels", "Rebels",   "Ghosts",  "Hearts",   "Wheels",    "Roses",   "Crows",    "Tigers",   "Echoes",
    "Pilots", "Bandits",  "Sisters", "Brothers", "Preachers", "Coyotes", "Ravens",   "Comets",
};

// Seven templates; some use only %3, and "%3's %2" adds its own apostrophe to whatever fills %3.
inline constexpr std::array kActForms = {
    "The %1 %2", "%1 %2", "%3 & the %1 %2", "%3's %2", "The %3 Band", "%3 %4", "%1 %2 Revue",
};

// Towns with their coordinates (degrees), for the customers' addresses and
// the route stops; the legs between them are measured as the route editor
// measures them.
struct Place {
    // Text, not a pointer to be freed: every entry points at a string literal.
    const char* city;
    // Two-letter code, covering both US states and Canadian provinces (ON, BC).
    const char* state;
    // Kept as text because a number would drop Boston's leading zero in 02116 and could not hold
    // Canadian codes such as M5V 2T6.
    const char* zip;
    // Decimal degrees, positive to the north.
    double latitude;
    // Decimal degrees; every town here lies west of Greenwich, so each value is negative.
    double longitude;
};

// The double braces initialise the array's inner built-in array. With the size given, a 25th entry
// fails to compile, but a missing one would leave a Place with null pointers and zero coordinates.
inline constexpr std::array<Place, 24> kPlaces = {{
    {"Nashville", "TN", "37203", 36.1659, -86.7844},      {"Austin", "TX", "78701", 30.2672, -97.7431},
    {"Los Angeles", "CA", "90028", 34.0522, -118.2437},   {"New York", "NY", "10019", 40.7143, -74.0060},
    {"Atlanta", "GA", "30303", 33.7490, -84.3880},        {"Chicago", "IL", "60607", 41.8500, -87.6500},
    {"Denver", "CO", "80202", 39.7392, -104.9847},        {"Seattle", "WA", "98101", 47.6062, -122.3321},
    {"Memphis", "TN", "38103", 35.1495, -90.0490},        {"New Orleans", "LA", "70112", 29.9547, -90.0751},
    {"Coeur d'Alene", "ID", "83814", 47.6777, -116.7805}, {"Portland", "OR", "97205", 45.5234, -122.6762},
    {"Toronto", "ON", "M5V 2T6", 43.7001, -79.4163},      {"Vancouver", "BC", "V6B 1A1", 49.2497, -123.1193},
    {"Branson", "MO", "65616", 36.6437, -93.2185},        {"Tulsa", "OK", "74103", 36.1540, -95.9928},
    {"Phoenix", "AZ", "85004", 33.4484, -112.0740},       {"Las Vegas", "NV", "89109", 36.1750, -115.1372},
    {"Miami", "FL", "33132", 25.7743, -80.1937},          {"Boston", "MA", "02116", 42.3584, -71.0598},
    {"Detroit", "MI", "48226", 42.3314, -83.0457},        {"Minneapolis", "MN", "55403", 44.9800, -93.2638},
    {"Charlotte", "NC", "28202", 35.2271, -80.8431},      {"Lafayette", "LA", "70501", 30.2241, -92.0198},
}};

// 12 venue kinds.
inline constexpr std::array kVenues = {
    "Arena",    "Amphitheatre", "Civic Center", "Fairgrounds", "Ballroom", "Music Hall",
    "Pavilion", "Casino",       "Stadium",      "Theatre",     "Coliseum", "Convention Center",
};

// 12 streets, two with apostrophes (King's Rd, O'Connell St).
inline constexpr std::array kStreets = {
    "Main St",  "Broadway",    "Music Row",  "Elm Ave",      "King's Rd", "Industrial Blvd",
    "Depot St", "Lakeview Dr", "Harbor Way", "O'Connell St", "5th Ave",   "Commerce St",
};

// 16 tour titles; Rock 'n' Roll Revival carries two apostrophes.
inline constexpr std::array kTourNames = {
    "Spring Tour",     "Summer Run",    "Fall Leg",         "Winter Dates",
    "Reunion Tour",    "Farewell Tour", "Festival Season",  "Album Release Tour",
    "Holiday Shows",   "Canada Leg",    "West Coast Swing", "Rock 'n' Roll Revival",
    "Acoustic Nights", "Stadium Run",   "Homecoming",       "Radio Promo",
};

} // namespace gendata::texts
