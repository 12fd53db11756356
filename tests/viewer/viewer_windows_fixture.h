#pragma once

#include "viewer_fixture.h"

#include "controls/transition_controller.h"
#include "media/text_to_speech.h"
#include "platform/timer.h"
#include "viewer/main_form.h"
#include "viewer/page_behaviours.h"
#include "viewer/page_display.h"
#include "viewer/page_list_form.h"
#include "viewer/viewer_windows.h"

#include <memory>

namespace quorelle::viewer::test {

/// A fresh Viewer state with its main window and page list made, and afterwards every
/// program-wide setting a test of the windows may change put back.
class ViewerWindowsTest : public ViewerTest
{
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        form = std::make_unique<TMainform>();
        viewerWindows().Mainform = form.get();
        pageList = std::make_unique<TfmSideliste>();
        viewerWindows().fmSideliste = pageList.get();
    }

    void TearDown() override
    {
        form->timer(QStringLiteral("tiTerminate"))->stop();
        ClearViewerPage();
        pageBehaviours() = PageBehaviours();
        pageList.reset();
        form.reset();
        TMainform::closingLogoTiming() = {};
        PageDisplayTiming() = {};
        media::setSpeechVoice(nullptr);
        controls::pageTransitions().setSkipNextTransition(false);
        ViewerTest::TearDown();
    }

    std::unique_ptr<TMainform> form;
    std::unique_ptr<TfmSideliste> pageList;
};

} // namespace quorelle::viewer::test
