// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "res/Varnel.h"

#include <algorithm>
#include <deque>

#include "platform/afx.h"
#include "platform/translations.h"
#include "res/Icon.h"
#include "res/Languages.h"
#include "res/resource.h"
#include "task/AntGameTask.h"

namespace {

// Turns each language's texts into a resource table of two dialogs and a few strings, and hands it
// to the platform during static initialisation. Register builds the table, stores it with the
// texts in one registry entry and passes on a pointer to the stored copy. The lookups at the end
// read that same registry, so the pointers they return lead into its entries.
constexpr BYTE kDefaultCharset = 1;

platform::DialogTemplate AboutBox(const VarnelTexts& texts) {
    platform::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 0, t.y = 0, t.cx = 235, t.cy = 55;
    t.caption = texts.aboutCaption;
    t.pointSize = 9;
    t.faceName = texts.fontFace;
    t.items = {
        {"STATIC", IDC_STATIC, "", IDR_MAINFRAME, 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON},
        {"STATIC", IDC_STATIC, texts.versionLine, 0, 40, 10, 119, 8,
         WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX},
        {"STATIC", IDC_STATIC, texts.copyrightLine, 0, 40, 25, 119, 8,
         WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
        {"BUTTON", IDOK, texts.okButton, 0, 178, 7, 50, 14,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    };
    return t;
}

// Positions and sizes are in dialog units. The field spans 7 to 7 + 309 = 316, which leaves a
// margin of 7 in the width of 323, and Exit ends at 268 + 48 = 316 too.
platform::DialogTemplate AntDialog(const VarnelTexts& texts) {
    platform::DialogTemplate t;
    t.extended = true;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.exStyle = WS_EX_APPWINDOW;
    t.x = 0, t.y = 0, t.cx = 323, t.cy = 276;
    t.caption = texts.antCaption;
    t.pointSize = 9;
    t.weight = 0;
    t.italic = 0;
    t.charset = kDefaultCharset;
    t.faceName = texts.fontFace;
    // Template order is the tab order.
    t.items = {
        {"BUTTON", IDOK, texts.exitButton, 0, 268, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        // Hidden and disabled: clicks over the field reach the dialog, which only wants the
        // control's rectangle.
        {"STATIC", IDC_FIELD, "----", 0, 7, 7, 309, 232,
         WS_CHILD | WS_DISABLED | WS_BORDER | WS_GROUP | SS_LEFT},
        {"BUTTON", IDC_START, texts.startButton, 0, 166, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {"STATIC", IDC_STATIC, texts.label, 0, 7, 249, 133, 14,
         WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
        {"BUTTON", IDC_STOP, texts.stopButton, 0, 215, 246, 48, 23,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    };
    return t;
}

// The icon has no words: the program's own language holds it, and the others find it there.
platform::ResourceTable MakeTable(const VarnelTexts& texts, bool own) {
    platform::ResourceTable table;
    table.dialogs[IDD_ABOUTBOX] = AboutBox(texts);
    table.dialogs[IDD_ANT_DIALOG] = AntDialog(texts);
    table.strings[IDS_ABOUTBOX] = texts.aboutItem;
    // Without this entry CAntGameTask::Run falls back on the message held in its own code, so the
    // program's own language needs none here.
    if (!own) {
        table.strings[IDS_ALLKILLED] = texts.allKilled;
    } else {
        table.icons[IDR_MAINFRAME] = MakeMainIcon();
    }
    return table;
}

struct Registered {
    VarnelLanguage language;
    platform::ResourceTable table;
};

// Filled before main() runs; the deque keeps every entry in its place.
struct Registry {
    // Stays null until the catalog of kVarnelOwnLanguage is registered; points into the deque
    // below.
    const Registered* own = nullptr;
    std::deque<Registered> all;
};

// A local static is made on first use, so registration during static initialisation cannot meet an
// unconstructed registry.
Registry& Languages() {
    static Registry registry;
    return registry;
}

void Register(LANGID id, const char* name, bool own) {
    Registry& registry = Languages();
    VarnelTexts texts = VarnelTextsIn(id);
    // Must come before the push_back, which moves the texts away.
    platform::ResourceTable table = MakeTable(texts, own);
    registry.all.push_back(
        Registered{VarnelLanguage{id, name, std::move(texts)}, std::move(table)});
    // The platform gets the address of the stored table, not of the local one, which is moved from
    // and ends with this call.
    const Registered& added = registry.all.back();
    const platform::ResourceLanguage registered{added.language.id, added.language.name,
                                                &added.table};
    if (own) {
        registry.own = &added;
        platform::RegisterOwnLanguage(registered);
    } else {
        platform::RegisterTranslation(registered);
    }
}

// Every language before main() runs: English from the texts themselves, the others from their
// catalogs, which are constant data and so ready before any static object is made.
const bool g_registered = [] {
    // English is registered as a translation, so its table carries the closing message but no
    // icon.
    Register(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "en-US", false);
    for (const platform::Catalog& catalog : platform::Catalogs()) {
        Register(catalog.language, catalog.name, catalog.language == kVarnelOwnLanguage);
    }
    return true;
}();

}  // namespace

std::vector<const VarnelLanguage*> VarnelLanguages() {
    const Registry& registry = Languages();
    std::vector<const VarnelLanguage*> languages;
    for (const Registered& each : registry.all) {
        languages.push_back(&each.language);
    }
    // The program's own first, then by id, as the platform lists them.
    std::sort(languages.begin(), languages.end(),
              [own = registry.own](const VarnelLanguage* a, const VarnelLanguage* b) {
                  // With Japanese (0x0411) as the own language, it sorts before English (0x0409)
                  // despite the larger id. For two other languages both flags are false and the
                  // ids decide; an entry compared with itself gives false, as std::sort requires.
                  const bool aOwn = own != nullptr && a == &own->language;
                  const bool bOwn = own != nullptr && b == &own->language;
                  return aOwn != bOwn ? aOwn : a->id < b->id;
              });
    return languages;
}

// Matches the whole id, sublanguage included, and returns null for a language that was not
// registered.
const platform::ResourceTable* VarnelResources(LANGID language) {
    for (const Registered& each : Languages().all) {
        if (each.language.id == language) {
            return &each.table;
        }
    }
    return nullptr;
}

const platform::ResourceTable& VarnelResources() {
    // Stands in while no own language is registered, so that callers get a valid reference to an
    // empty table, not a null dereference.
    static const platform::ResourceTable none;
    const Registered* own = Languages().own;
    return own != nullptr ? own->table : none;
}
