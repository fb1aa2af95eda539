// thornvale-check: checks a quest's files the way the game loads them.
#include <iostream>
#include <string>
#include <vector>

#include "CheckCommand.h"

int main(int argc, char** argv) {
    return tv::check::RunCheckCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
