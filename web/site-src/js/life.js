// The page around the program's life: the loading notice, a failure, the end.
import { state, timings, keyboardOrder } from './state.js';

export function started() {
  timings.started = performance.now();
  const loading = document.getElementById('loading');
  if (loading) loading.remove();
  const main = state.mainForm;
  if (main) {
    const first = keyboardOrder(main)[0];
    if (first) first.focus.focus({ preventScroll: true });
  }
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
