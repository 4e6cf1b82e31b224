// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Message boxes: a frame of library_varnel.js around a sign, the text and OK (and Cancel), modal
// to their owner (or to the page when they have none) by the page's `inert`, as the desktop's
// are; the player's answer comes back to the program through varnel_post_box_answer. Not the
// browser's <dialog>.showModal(): its newest modal blocks every other window, where a box leaves
// working all but its owner, and the browser may close it on Escape behind the program's back.

var LibraryVarnelBoxes = {
  $VarnelBoxes__deps: ['$VarnelPage', '$VarnelInput'],
  $VarnelBoxes: {
    boxes: null,  // box number -> message box window (made when the module loads)
    // MB_ICON*: the sign's letter and its look in windows.css.
    SIGNS: { 0x10: ['\u00d7', 'varnel-error'], 0x20: ['?', 'varnel-question'],
             0x30: ['!', 'varnel-warning'], 0x40: ['i', 'varnel-information'] },

    open: function(box, owner, caption, text, type, okText, cancelText) {
      var P = VarnelPage;
      var B = VarnelBoxes;
      var okCancel = (type & P.MB_TYPEMASK) === P.MB_OKCANCEL;
      var handle = -box;  // boxes have no handle of the layer's
      var win = { handle: handle, owner: owner, modal: true, scale: 1, isBox: true, box: box };
      var el = P.makeFrame(win, 'alertdialog', caption, P.WS_SYSMENU);
      var body = document.createElement('div');
      body.className = 'varnel-box-body';
      var sign = B.SIGNS[type & P.MB_ICONMASK];
      if (sign) {
        var mark = document.createElement('span');
        mark.className = 'varnel-box-sign ' + sign[1];
        mark.setAttribute('aria-hidden', 'true');
        mark.textContent = sign[0];
        body.appendChild(mark);
      }
      var message = document.createElement('div');
      message.className = 'varnel-box-text';
      message.id = 'varnel-box-text-' + box;
      message.textContent = text;
      body.appendChild(message);
      el.setAttribute('aria-describedby', message.id);
      var buttons = document.createElement('div');
      buttons.className = 'varnel-box-buttons';
      var answers = [[P.IDOK, okText]];
      if (okCancel) answers.push([P.IDCANCEL, cancelText]);
      answers.forEach(function(answer, index) {
        var button = document.createElement('button');
        button.type = 'button';
        button.className = 'varnel-button' + (index === 0 ? ' varnel-default' : '');
        button.textContent = P.withoutAccessKeys(answer[1]);
        button.dataset.tabstop = '1';
        button.dataset.answer = String(answer[0]);
        button.addEventListener('click', function() { B.answer(win, answer[0]); });
        buttons.appendChild(button);
      });
      el.append(body, buttons);
      var escape = okCancel ? P.IDCANCEL : P.IDOK;
      win.closeBox.addEventListener('click', function() { B.answer(win, escape); });
      el.addEventListener('keydown', function(event) {
        var plain = !event.altKey && !event.ctrlKey && !event.metaKey;
        if (plain && event.key === 'Escape') {
          B.answer(win, escape);
        } else if (plain && event.key === 'Enter') {
          var focused = document.activeElement;
          B.answer(win, focused && focused.dataset && focused.dataset.answer ?
                            Number(focused.dataset.answer) : P.IDOK);
        } else if (!VarnelInput.moveFocus(el, event)) {
          return;
        }
        event.preventDefault();
        event.stopPropagation();
      });
      win.focusBefore = document.activeElement;
      P.windows.set(handle, win);
      B.boxes.set(box, win);
      P.root().appendChild(el);
      el.hidden = false;
      P.place(win);
      P.updateInert();
      win.focusedControl = buttons.firstChild;
      P.focusWindow(win);
    },

    answer: function(win, answer) {
      if (win.answered) return;
      win.answered = true;
      win.el.hidden = true;
      VarnelPage.updateInert();
      VarnelPage.restoreFocus(win);
      _varnel_post_box_answer(win.box, answer);
    },

    close: function(box) {
      var P = VarnelPage;
      var win = VarnelBoxes.boxes.get(box);
      if (!win) return;
      VarnelBoxes.boxes.delete(box);
      P.windows.delete(win.handle);
      var hadFocus = win.el.contains(document.activeElement);
      win.el.remove();
      P.updateInert();
      if (hadFocus || !win.answered) P.restoreFocus(win);
    }
  },

  varnel_page_open_message_box__deps: ['$VarnelBoxes'],
  varnel_page_open_message_box: function(box, hOwner, caption, text, type, ok, cancel) {
    VarnelBoxes.open(box, hOwner, UTF8ToString(caption), UTF8ToString(text), type,
                     UTF8ToString(ok), UTF8ToString(cancel));
  },

  varnel_page_close_message_box__deps: ['$VarnelBoxes'],
  varnel_page_close_message_box: function(box) {
    VarnelBoxes.close(box);
  }
};

mergeInto(LibraryManager.library, LibraryVarnelBoxes);
