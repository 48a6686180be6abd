/*
 * Maps each button state to a catalogue text read anew on every call, so a language change shows
 * at once; connecting, switching and having another location selected all share the cancel title.
 */
#include "app/scenes/map/ConnectionButtonState.h"

#include "text/TextCatalog.h"

QString ConnectionButtonState::buttonText() const
{
    const LocalizableTable texts = R::string().localizable();
    switch (m_kind) {
    case Case::connecting:
    case Case::connectedOtherSelected:
    case Case::switching:
        return texts.cancel().text();
    case Case::connected:
        return texts.disconnect().text();
    case Case::paused:
        return texts.resume().text();
    case Case::login:
        return texts.login().text();
    case Case::smartConnect:
        return texts.smart_connect().text();
    }
    return {};
}
