#pragma once
// The behaviour every store backend owes the lobby server, run over each
// backend by instantiating StoreContract with a way to open it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "server/Store.h"

namespace tv::testing {

struct StoreBackend {
    std::string name;
    // A new, empty database; returns what open() takes.
    std::function<std::string(const std::string& testName)> fresh;
    std::function<std::unique_ptr<server::Store>(const std::string& target)> open;
    std::function<void(const std::string& target)> drop = [](const std::string&) {};
};
inline void PrintTo(const StoreBackend& backend, std::ostream* out) { *out << backend.name; }

class StoreContract : public ::testing::TestWithParam<StoreBackend> {
protected:
    void SetUp() override {
        target = GetParam().fresh(::testing::UnitTest::GetInstance()->current_test_info()->name());
        store = GetParam().open(target);
    }
    void TearDown() override {
        store.reset();
        GetParam().drop(target);
    }
    std::unique_ptr<server::Store> reopen() const { return GetParam().open(target); }

    std::string target;
    std::unique_ptr<server::Store> store;
};

inline std::string BackendName(const ::testing::TestParamInfo<StoreBackend>& info) { return info.param.name; }

}  // namespace tv::testing
