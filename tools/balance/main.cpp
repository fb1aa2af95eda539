// thornvale-balance: the experience and jades a quest gives, level by level, what its shops
// sell at each visit and what each class buys; exits 1 when the curve fails a new player.
#include <exception>
#include <iostream>

#include "BalanceCurve.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || std::string(argv[1]).starts_with("-")) {
        std::cerr << "usage: thornvale-balance CONTENT_FOLDER [QUEST.qst]\n"
                     "  CONTENT_FOLDER holds the quest file, items.dat, maps/*.tmj, dlg/, cut/, scr/ and shops/\n";
        return 2;
    }
    const std::string quest = argc == 3 ? argv[2] : "main.qst";
    try {
        int failures = 0;
        for (auto answers : {tv::balance::Answers::Helpful, tv::balance::Answers::Bold}) {
            const tv::balance::QuestBalance balance = tv::balance::MeasureQuest(argv[1], quest, answers);
            std::cout << tv::balance::FormatBalance(balance);
            for (const std::string& p : tv::balance::CurveProblems(balance)) {
                std::cout << "FAIL " << p << "\n";
                ++failures;
            }
            std::cout << "\n";
        }
        return failures ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "thornvale-balance: " << e.what() << "\n";
        return 2;
    }
}
