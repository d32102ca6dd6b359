#pragma once

#include <array>

// Word lists for the generated office's names and places. Some carry
// apostrophes, as real names do, so that every statement meets them.
namespace gendata::texts {

inline constexpr std::array kFirstNames = {
    "Aaron", "Abby",   "Bella",  "Brent",   "Carla",   "Colm",  "Dana",  "Dmitri", "Eileen", "Emeka",
    "Farah", "Gino",   "Hattie", "Ines",    "Jamal",   "Kiera", "Lars",  "Maeve",  "Nadia",  "Owen",
    "Pilar", "Quincy", "Rosa",   "Sean",    "Tamsin",  "Uma",   "Vince", "Wren",   "Xavier", "Yara",
    "Zeke",  "Renée",  "José",   "Siobhán", "D'Andre", "Lou",   "Marty", "Nell",   "Otis",   "Pearl",
};

inline constexpr std::array kLastNames = {
    "O'Brien", "O'Neil", "D'Amico",  "McAllister", "Nguyen",  "Okafor",   "Petrov", "Quinlan",
    "Ramos",   "Sato",   "Turner",   "Underwood",  "Vasquez", "Whitaker", "Young",  "Zimmer",
    "Abbott",  "Becker", "Castro",   "Dubois",     "Ellison", "Fontaine", "Garza",  "Halloran",
    "Ivers",   "Jansen", "Kowalski", "Lindqvist",  "Moreau",  "N'Diaye",  "Ortega", "Prescott",
};

inline constexpr std::array kActWords = {
    "Rusty",   "Velvet",   "Midnight", "Crooked", "Silver", "Hollow", "Electric", "Lonesome", "Copper",
    "Howlin'", "Ramblin'", "Wild",     "Neon",    "Paper",  "Iron",   "Southern", "Static",   "Golden",
    "Broken",  "Salt",     "Honey",    "Thunder", "Cactus", "Desert", "Harbor",   "Mountain", "River",
};

inline constexpr std::array kActNouns = {
    "Mules",  "Sparrows", "Kings",   "Outlaws",  "Prophets",  "Saints",  "Drifters", "Lanterns", "Wolves",
    "Angels", "Rebels",   "Ghosts",  "Hearts",   "Wheels",    "Roses",   "Crows",    "Tigers",   "Echoes",
    "Pilots", "Bandits",  "Sisters", "Brothers", "Preachers", "Coyotes", "Ravens",   "Comets",
};

inline constexpr std::array kActForms = {
    "The %1 %2", "%1 %2", "%3 & the %1 %2", "%3's %2", "The %3 Band", "%3 %4", "%1 %2 Revue",
};

struct Place {
    const char* city;
    const char* state;
    const char* zip;
};

inline constexpr std::array<Place, 24> kPlaces = {{
    {"Nashville", "TN", "37203"},   {"Austin", "TX", "78701"},        {"Los Angeles", "CA", "90028"},
    {"New York", "NY", "10019"},    {"Atlanta", "GA", "30303"},       {"Chicago", "IL", "60607"},
    {"Denver", "CO", "80202"},      {"Seattle", "WA", "98101"},       {"Memphis", "TN", "38103"},
    {"New Orleans", "LA", "70112"}, {"Coeur d'Alene", "ID", "83814"}, {"Portland", "OR", "97205"},
    {"Toronto", "ON", "M5V 2T6"},   {"Vancouver", "BC", "V6B 1A1"},   {"Branson", "MO", "65616"},
    {"Tulsa", "OK", "74103"},       {"Phoenix", "AZ", "85004"},       {"Las Vegas", "NV", "89109"},
    {"Miami", "FL", "33132"},       {"Boston", "MA", "02116"},        {"Detroit", "MI", "48226"},
    {"Minneapolis", "MN", "55403"}, {"Charlotte", "NC", "28202"},     {"Lafayette", "LA", "70501"},
}};

inline constexpr std::array kVenues = {
    "Arena",    "Amphitheatre", "Civic Center", "Fairgrounds", "Ballroom", "Music Hall",
    "Pavilion", "Casino",       "Stadium",      "Theatre",     "Coliseum", "Convention Center",
};

inline constexpr std::array kStreets = {
    "Main St",  "Broadway",    "Music Row",  "Elm Ave",      "King's Rd", "Industrial Blvd",
    "Depot St", "Lakeview Dr", "Harbor Way", "O'Connell St", "5th Ave",   "Commerce St",
};

inline constexpr std::array kTourNames = {
    "Spring Tour",     "Summer Run",    "Fall Leg",         "Winter Dates",
    "Reunion Tour",    "Farewell Tour", "Festival Season",  "Album Release Tour",
    "Holiday Shows",   "Canada Leg",    "West Coast Swing", "Rock 'n' Roll Revival",
    "Acoustic Nights", "Stadium Run",   "Homecoming",       "Radio Promo",
};

} // namespace gendata::texts
