// The page side of the HTML view (ui/web/web_view.cpp): the object `pugView` the program calls,
// made global. The program itself is started by main.js.
import { state, timings } from './state.js';
import { build, update, picture } from './forms.js';
import { started, failed, terminated } from './life.js';
import { message, question, inputBox, fileDialog } from './dialogs.js';
import { decodePicture, restoreKept, keep, forget, download, copyText, downloads, copied } from './files.js';

state.desk = document.getElementById('desk');

export const pugView = {
  build, update, picture, started, failed, terminated,
  message, question, inputBox, fileDialog, decodePicture,
  restoreKept, keep, forget, download, copyText,
  // For tests and measurements.
  timings, downloads, copied,
  idle: () => state.pending,
  isBusy: () => state.busy > 0 || state.modalDepth > 0,
  form: (name) => state.forms.find((f) => f.desc.name === name),
};

globalThis.pugView = pugView;
