#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names each row of a parameterised test after the row's `name` text, every character that a
// test name may not hold turned into an underscore.
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};
