/*
 * Turns a C++ type into a short readable name, worked out on the first call for that type and kept
 * in a static.
 */
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The class's name as written, without namespaces ("EventManager").
template <class T>
const std::string& TypeName() {
    static const std::string name = [] {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && demangled ? demangled.get() : typeid(T).name();
        const auto template_start = full.find('<');
        // Searching backwards from the template bracket skips namespaces inside the arguments:
        // a::B<c::D> gives B<c::D>.
        const auto colon = full.rfind("::", template_start);
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }();
    return name;
}
