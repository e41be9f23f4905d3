#pragma once
#include <pugixml.hpp>

#include <string>

// Collects what pugixml writes into a string. For the engine's own XML code only.
class PugiStringWriter : public pugi::xml_writer {
  public:
    explicit PugiStringWriter(std::string& out) : _out(out) {}
    void write(const void* data, size_t size) override { _out.append(static_cast<const char*>(data), size); }

  private:
    std::string& _out;
};
