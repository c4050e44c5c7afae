#pragma once

#include <stdexcept>

// A compound file whose structure cannot be read. what() names the fault, for the tests and for whoever looks
// into a file; the user is told only that the container is damaged.
class CompoundFileDamage : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
