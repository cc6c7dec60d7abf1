// error_box.h -- checks that exactly one "ERROR" message box was shown, with the given text.
#pragma once
#include "platform/headless.h"
#include <gtest/gtest.h>
#include <string>

inline void expect_one_error_box(const std::string& text)
{
    ASSERT_EQ(hl_messages().size(), 1u);
    EXPECT_EQ(hl_messages()[0].text, text);
    EXPECT_EQ(hl_messages()[0].caption, "ERROR");
}
