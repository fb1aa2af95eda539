#pragma once
#include <string>
#include <vector>

namespace tv::check {

// Where each value of a data file stands, split exactly as the game's reader splits the
// file. The readers hand back records without their places; the checker shows a problem
// at the line of the value it concerns.
class ValueLines {
public:
    // A file that does not read gives no places: its reader reports it.
    static ValueLines Of(const std::string& path);

    // The line of value `ordinal` (counted from 1 in file order); 0 when there is none.
    int line(int ordinal) const;
    // The text of each value, in file order.
    const std::vector<std::string>& texts() const { return texts_; }

private:
    std::vector<std::string> texts_;
    std::vector<int> lines_;
};

}  // namespace tv::check
