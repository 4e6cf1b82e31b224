// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// English (United States). A new language is a file like this one: see "Translating" in
// README.md.
#include "res/Languages.h"

namespace {

// Registers the English (United States) texts as a translation: constructing this object hands
// LanguageRegistration the language id, its name and a filled VarnelTexts, and nothing else here
// uses it. The designated initialisers must follow the order in which VarnelTexts declares its
// fields, or the code does not compile. A text left out would be an empty string rather than an
// error; fontFace is left out and keeps the default given in the struct.
const LanguageRegistration g_english(LanguageRegistration::Translation,
                                     {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                      "en-US",
                                      {
                                          .antCaption = "Ant",
                                          .exitButton = "Exit",
                                          .startButton = "Start",
                                          .label = "Left-click the moving ants. Get them all!",
                                          .stopButton = "Stop",
                                          .aboutCaption = "About Varnel",
                                          .versionLine = "Varnel Version 1.0",
                                          .copyrightLine = "Copyright (C) 2026 Varnel",
                                          .okButton = "OK",
                                          .aboutItem = "&About Varnel...",
                                          .allKilled = "You got them all!",
                                          .fileDescription = "Varnel MFC Application",
                                          .productName = "Varnel Application",
                                          .legalCopyright = "Copyright (C) 2026 Varnel",
                                      }});

}  // namespace
