/*
 * Checks property values that name files or state conditions, reporting bad text through the
 * property set's fail. Names are taken as written; conditions are read into the three Integers
 * that level records store.
 */
#include "Names.h"

#include <cmath>
#include <sstream>

namespace tv::levels {

std::string FileName(const Properties& p, const std::string& name, const std::string& fallback) {
    std::string value = p.string(name, fallback);
    // Any slash, backslash, colon or ".." anywhere in the value is refused, so even "a..b" fails.
    if (value.find('/') != std::string::npos || value.find('\\') != std::string::npos ||
        value.find("..") != std::string::npos || value.find(':') != std::string::npos)
        p.fail("property \"" + name + "\" must be a plain file name, not \"" + value + "\"");
    return value;
}

Condition ConditionOf(const Properties& p, const std::string& name) {
    Condition c;
    if (!p.has(name)) return c;
    const std::string text = p.string(name, "");
    std::istringstream in(text);
    std::string op;
    double variable = 0, value = 0;
    std::string rest;
    // Needs exactly three space-separated tokens: "131=1" fails because ">>" reads "=1" as the
    // operator and then finds no value, and a fourth token fails.
    const bool read = static_cast<bool>(in >> variable >> op >> value) && !(in >> rest);
    // Both numbers must be whole: "131 = 1.5" is refused.
    const bool whole = std::floor(variable) == variable && std::floor(value) == value;
    if (!read || !whole || (op != "=" && op != ">" && op != "<"))
        p.fail("property \"" + name + "\" must read \"variable = value\" (or > or <), not \"" + text + "\"");
    if (variable < 0 || variable > 200) p.fail("property \"" + name + "\": the variable must be 0 to 200");
    if (value < -32768 || value > 32767) p.fail("property \"" + name + "\": the value is out of range");
    c.variable = static_cast<int>(variable);
    // The operator becomes the test code: "=" gives 1, ">" gives 2 and "<" gives 3.
    c.test = op == "=" ? 1 : op == ">" ? 2 : 3;
    c.value = static_cast<int>(value);
    return c;
}

}  // namespace tv::levels
