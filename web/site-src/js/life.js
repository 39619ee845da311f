// The page around the program's life: the loading notice, a failure, the end.
import { state, timings, keyboardOrder } from './state.js';

// The main window takes input from its first frame on: the focus goes to its first field there,
// where the frame's layout is made anyway, not in a layout of its own at the end of start-up.
// `then` runs in a task of its own after that frame.
export function started(then) {
  const loading = document.getElementById('loading');
  if (loading) loading.remove();
  requestAnimationFrame(() => {
    const main = state.mainForm;
    const first = main && keyboardOrder(main)[0];
    if (first && !state.modalDepth && document.activeElement === document.body) {
      first.focus.focus({ preventScroll: true });
    }
    timings.started = performance.now();
    if (then) setTimeout(then, 0);
  });
}

export function failed(what) {
  console.error('pugnet: ' + what);
  let loading = document.getElementById('loading');
  if (!loading) {
    loading = document.createElement('div');
    loading.id = 'loading';
    document.body.append(loading);
  }
  loading.className = 'failed';
  loading.textContent = 'The calculator stopped: ' + what;
}

export function terminated() {
  const d = document.createElement('div');
  d.className = 'pw-ended';
  d.textContent = 'The calculator has ended. Reload the page to start it again.';
  document.body.append(d);
}
