#pragma once
// The one error a visit script raises: a bad line or a missing object, as "<file>:<line>: <what>".

#include <stdexcept>

namespace session::visit {

class VisitScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace session::visit
