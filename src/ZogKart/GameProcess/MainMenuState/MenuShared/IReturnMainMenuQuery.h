// The part a menu page takes in the home key's "return to the main menu?"
// question: a page that must not be interrupted (its prompt is speaking)
// answers false; others stop their voice and answer true.
#pragma once

class IReturnMainMenuQuery {
public:
    virtual ~IReturnMainMenuQuery() = default;
    virtual bool CanPopupQuery() = 0;
};
