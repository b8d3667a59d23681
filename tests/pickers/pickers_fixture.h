#pragma once
// The people and names the list and picker tests look at: a data folder with the real
// schema, filled by small generators so each case names the codes it expects.

#include "core_data.h"
#include "screens/pickers/letters.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace ta::test::pickers {

struct Person {
    int32_t code;
    QVariant name;
    QVariant reading;  // null: no reading
    int eastWest;      // 9 has no 東西 row
    bool retired = false;
};

// The three affiliations of 東西 and the row "？？" of code 0 (affiliation 1, active).
void AddAffiliations();
void AddPeople(screens::pickers::PersonKind kind, const std::vector<Person>& people);
// Jockeys: readings under every kind of first letter, voiced and semi-voiced marks, no
// reading, small kana and ﾝ, blank names, a missing affiliation and a retired person.
std::vector<Person> Jockeys();
std::vector<Person> Trainers();

// Rows of 父名, 母名, 産地, 馬主 or 生産者 (codes from 1), names as given.
enum class Names { Sire, Dam, BreedingArea, Owner, Breeder };
void AddNames(Names table, const std::vector<QString>& names);
// Full-width and half-width katakana and Latin names, voiced starts and blank rows.
std::vector<QString> PedigreeNames();

}  // namespace ta::test::pickers
