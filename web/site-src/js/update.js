// The site kept for use offline by its service worker (sw.js), and a new build offered in a small
// bar at the page's bottom edge, which the player may ignore: the running page goes on as it is,
// and Reload lets the new build take over and loads it.
import { state, timings, ready } from './state.js';
import { focusWindow } from './windows.js';

const workers = navigator.serviceWorker;
let bar = null;

// The worker's downloads must not compete with the program's own: it is registered once the
// page has loaded and the program has started (or has had ten seconds to, so that a build that
// fails to start can still be replaced).
function whenStarted() {
  return new Promise((resolve) => {
    const until = performance.now() + 10000;
    const check = () => (timings.started || performance.now() > until ? resolve() : setTimeout(check, 100));
    if (document.readyState === 'complete') check();
    else window.addEventListener('load', check, { once: true });
  });
}

async function register() {
  await whenStarted();
  let registration;
  try {
    registration = await workers.register(new URL('../sw.js', import.meta.url));
  } catch (e) {
    // The page works as before, only not offline.
    console.warn('pugnet: the site is not kept for offline use: ' + (e && e.message || e));
    return;
  }
  // A worker waiting while another controls the page is a new build; on the first visit none
  // controls it, and the first worker takes over without an offer.
  const waiting = (worker) => {
    if (worker && workers.controller) offer(worker);
  };
  // The browser looks for a new build on every visit, maybe before this registration: one may
  // be installing or waiting already.
  const installing = (worker) => {
    if (!worker) return;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') waiting(worker);
    });
  };
  waiting(registration.waiting);
  installing(registration.installing);
  registration.addEventListener('updatefound', () => installing(registration.installing));
  // A page left open for days looks for a new build when it is shown again.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') registration.update().catch(() => {});
  });
}

function offer(worker) {
  if (bar) { bar.worker = worker; return; }
  bar = document.createElement('div');
  bar.className = 'pw-update';
  bar.worker = worker;
  // The region is in the page before its text, so that a screen reader announces the text.
  const status = document.createElement('span');
  status.setAttribute('role', 'status');
  const reload = document.createElement('button');
  reload.type = 'button';
  reload.textContent = 'Reload';
  const later = document.createElement('button');
  later.type = 'button';
  later.className = 'pw-update-later';
  later.textContent = 'Not now';
  bar.append(status, reload, later);
  document.body.append(bar);
  document.body.classList.add('pw-update-shown');
  setTimeout(() => { status.textContent = 'A new version is ready.'; });

  reload.addEventListener('click', () => {
    reload.disabled = true;
    const next = bar.worker;
    // Another tab may have let it take over already.
    if (workers.controller === next || next.state === 'activated') { location.reload(); return; }
    workers.addEventListener('controllerchange', () => location.reload(), { once: true });
    next.postMessage('skipWaiting');
  });
  later.addEventListener('click', () => {
    const hadFocus = bar.contains(document.activeElement);
    bar.remove();
    bar = null;
    document.body.classList.remove('pw-update-shown');
    const form = state.activeForm || state.mainForm;
    if (hadFocus && form) focusWindow(form);
  });
}

// F6 after the last window and Shift+F6 before the first reach the bar, as one more stop in the
// windows' cycle; from the bar they go back to the windows. Seen before the windows' own keys.
function onKey(e) {
  if (!bar || e.key !== 'F6' || e.defaultPrevented || e.ctrlKey || e.altKey || e.metaKey) return;
  if (!ready() || state.openMenu || bar.contains(e.target)) return;
  const shown = state.forms.filter((f) => !f.el.hidden);
  const edge = e.shiftKey ? shown[0] : shown[shown.length - 1];
  if (edge && !edge.el.contains(e.target)) return;
  e.preventDefault();
  bar.querySelector('button').focus();
}

if (workers && window.isSecureContext) {
  window.addEventListener('keydown', onKey, true);
  register();
}
