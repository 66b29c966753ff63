// The scripted Ui's modal dialogs: each id answers from its own script, so a
// test that scripts two dialogs cannot have one take the other's answer.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ScriptedUi.h"

namespace orvex {
namespace {

TEST(ScriptedUiModalTest, EachDialogAnswersFromItsOwnScriptThenCancels) {
    ScriptedUi ui;
    ui.modalAnswers[DialogId::DeleteFile] = {DialogResult::Ok};
    ui.modalAnswers[DialogId::FitsDetails] = {DialogResult::Cancel, DialogResult::Ok};

    struct Step {
        ModalRequest request;
        DialogResult answer;
    };
    const std::vector<Step> steps = {
        {{DialogId::FitsDetails}, DialogResult::Cancel},
        {{DialogId::DeleteFile, "/data/IMG7.FIT"}, DialogResult::Ok},
        {{DialogId::DeleteFile, "/data/IMG8.FIT"}, DialogResult::Cancel},  // its script is used up
        {{DialogId::FitsDetails}, DialogResult::Ok},
    };
    std::vector<ModalRequest> asked;
    for (const Step& step : steps) {
        EXPECT_EQ(ui.RunModal(step.request), step.answer) << step.request.text;
        asked.push_back(step.request);
    }
    EXPECT_EQ(ui.modalRequests, asked);
}

}  // namespace
}  // namespace orvex
