#pragma once
// The simulated telescope's object library: Messier (LM), NGC (LC) and the
// star catalogue (LS, whose 901..909 are the planets Mercury..Pluto, 903
// unused). A few well-known objects carry their real positions; every other
// number gets a fixed made-up position, the same every run.

#include <string>

namespace orvex::sim {

struct CatalogObject {
    double raHours = 0.0;
    double decDeg = 0.0;
    std::string description;  // what :LI# answers, without the '#'
};

// `kind` is 'M', 'C' or 'S'. False when the library has no such object.
bool LookUpObject(char kind, int number, CatalogObject& object);

}  // namespace orvex::sim
