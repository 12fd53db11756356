// A click on the text-answer OK button judges the current answer field in test mode only.

#include "editor/mainwindow/text_answers_fixture.h"

namespace {

class OkButton : public TextAnswers
{
};

TEST_F(OkButton, AClickOnTheOkButtonJudgesTheCurrentAnswerFieldInTestModeOnly)
{
    controls::TRichEditWithLinks *answer = field("T2S1");
    // The button has no field of its own, so the field to judge must be set first.
    form->setAnswerField(answer);
    QWidget *ok = form->btnOkRightText();
    ASSERT_NE(ok, nullptr);
    form->pnlSletTekst()->show();
    ok->show();

    // In edit mode the click has to leave the text alone and record nothing.
    form->setEditMode(true);
    answer->setPlainText(QStringLiteral("hunde"));
    calls.clear();
    QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(answer->toPlainText(), QStringLiteral("hunde"));
    EXPECT_TRUE(calls.isEmpty());

    form->setEditMode(false);
    QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(2, 2));
    // The same text counts as wrong here: the field is emptied and ErrorVis is shown.
    EXPECT_EQ(answer->toPlainText(), QString());
    EXPECT_TRUE(calls.contains(QStringLiteral("show T2S1 ErrorVis"))) << calls.join(QLatin1Char('|')).toStdString();
}

} // namespace
