// The page side of the HTML view (ui/web/web_view.cpp): the object `pugView` the program calls,
// made global. The program itself is started by main.js.
import { state, timings } from './state.js';
import { build, update, picture, fillRest } from './forms.js';
import { started, failed, terminated } from './life.js';
import { message, question, inputBox, fileDialog } from './dialogs.js';
import { decodePicture, restoreKept, keep, forget, download, copyText, downloads, shares, copied } from './files.js';
import { installMenuKeys } from './menu_keys.js';
import { installDrops } from './drops.js';
import { deflateRaw, inflateRaw, pageAddress, shareLink, openStartLink, sharedLinks } from './links.js';
import { adviseAway, settled as adviceSettled, workerCount } from './advisor.js';

state.desk = document.getElementById('desk');
installMenuKeys();
installDrops();

export const pugView = {
  build, update, picture, failed, terminated,
  // The bout of a link the page was opened with, then the tool windows not shown are filled,
  // once the main window is on the screen.
  started: () => started(() => {
    openStartLink();
    fillRest();
  }),
  message, question, inputBox, decodePicture, keep, forget, download, copyText,
  deflateRaw, inflateRaw, pageAddress, shareLink, adviseAway,
  // The program's file system reaches the page with these two calls; drops write into it.
  restoreKept(fs, folder) {
    state.files = { fs, folder };
    return restoreKept(fs);
  },
  fileDialog(o) {
    state.files = { fs: o.fs, folder: o.folder };
    return fileDialog(o);
  },
  // For tests and measurements.
  timings, downloads, shares, copied, sharedLinks, advisorWorkers: workerCount,
  idle: () => state.pending,
  isBusy: () => state.busy > 0 || state.modalDepth > 0 || state.unfilled.length > 0 ||
    !adviceSettled(),
  form: (name) => state.forms.find((f) => f.desc.name === name),
};

globalThis.pugView = pugView;
