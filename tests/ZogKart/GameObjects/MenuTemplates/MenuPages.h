// Page files of the menu templates' tests, in the page-file format: the
// information page, the message box, the level-up notice and a paged list
// of three Grids with two arrows. Pages with an entrance animation hold an
// "in" set of inSeconds on their first control.
#pragma once
#include <string>

namespace menu_test {

// An "in" set of the given length and a one-second "loop", all opaque.
inline std::string inAndLoop(double inSeconds) {
    return "<AnimationSet Name=\"in\" KeyFrameNum=\"2\"><KeyFrame Time=\"0\" Opacity=\"1\"/><KeyFrame Time=\"" +
           std::to_string(inSeconds) +
           "\" Opacity=\"1\"/></AnimationSet>"
           "<AnimationSet Name=\"loop\" KeyFrameNum=\"2\"><KeyFrame Time=\"0\" Opacity=\"1\"/>"
           "<KeyFrame Time=\"1\" Opacity=\"1\"/></AnimationSet>";
}

// A control's opening tag attributes with an optional "in".
inline std::string animated(double inSeconds) {
    return inSeconds > 0 ? " AnimSetNum=\"2\">" + inAndLoop(inSeconds) : ">";
}

// "menu_hint_info_menu.xml": a label "content" and a button "btn_ok" at
// (130, 180) 60 x 30.
inline std::string infoPage(double inSeconds = 0) {
    return "<Page>\r\n"
           "<Label Name=\"content\" Id=\"0\" x=\"20\" y=\"20\" Width=\"280\" Height=\"100\" Content=\"\"" +
           animated(inSeconds) +
           "</Label>\r\n"
           "<TextButton Name=\"btn_ok\" Id=\"1\" x=\"130\" y=\"180\" Width=\"60\" Height=\"30\" Content=\"OK\"/>\r\n"
           "</Page>\r\n";
}

// "menu_message_box.xml": "content", "btn_ok" at (60, 180) and "btn_back"
// at (200, 180), each 60 x 30.
inline std::string messageBoxPage(double inSeconds = 0) {
    return "<Page>\r\n"
           "<Label Name=\"content\" Id=\"0\" x=\"20\" y=\"20\" Width=\"280\" Height=\"100\" Content=\"\"" +
           animated(inSeconds) +
           "</Label>\r\n"
           "<TextButton Name=\"btn_ok\" Id=\"1\" x=\"60\" y=\"180\" Width=\"60\" Height=\"30\" Content=\"OK\"/>\r\n"
           "<TextButton Name=\"btn_back\" Id=\"2\" x=\"200\" y=\"180\" Width=\"60\" Height=\"30\" Content=\"Back\"/>\r\n"
           "</Page>\r\n";
}

// "levelup.xml": the title picture "level_up_build" (100, 60) 120 x 80 with
// the page's own picture "levelup_own", then a second picture "badge"
// (10, 10) 40 x 40 that the notice never draws.
inline std::string levelUpPage(double inSeconds = 0) {
    return "<Page>\r\n"
           "<Image Name=\"level_up_build\" Id=\"0\" x=\"100\" y=\"60\" Width=\"120\" Height=\"80\" "
           "NormalBackground=\"levelup_own\"" +
           animated(inSeconds) +
           "</Image>\r\n"
           "<Image Name=\"badge\" Id=\"1\" x=\"10\" y=\"10\" Width=\"40\" Height=\"40\" NormalBackground=\"badge\"/>\r\n"
           "</Page>\r\n";
}

// A paged list: Grids "page0" to "page2" at x 0, 320 and 640 (y 20), each
// with a label, then the arrows "btn_left" (0, 100) and "btn_right"
// (290, 100), 30 x 30.
inline std::string listPage() {
    std::string xml = "<Page>\r\n";
    for (int i = 0; i < 3; ++i)
        xml += "<Grid Name=\"page" + std::to_string(i) + "\" Id=\"" + std::to_string(i) + "\" x=\"" +
               std::to_string(320 * i) + "\" y=\"20\" Width=\"320\" Height=\"200\">"
               "<Label Name=\"text" + std::to_string(i) + "\" Id=\"0\" ParentId=\"" + std::to_string(i) +
               "\" x=\"10\" y=\"10\" Width=\"100\" Height=\"20\" Content=\"\"/></Grid>\r\n";
    xml += "<TextButton Name=\"btn_left\" Id=\"3\" x=\"0\" y=\"100\" Width=\"30\" Height=\"30\" Content=\"L\"/>\r\n"
           "<TextButton Name=\"btn_right\" Id=\"4\" x=\"290\" y=\"100\" Width=\"30\" Height=\"30\" Content=\"R\"/>\r\n"
           "</Page>\r\n";
    return xml;
}

}  // namespace menu_test
