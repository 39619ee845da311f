// Each window's arrangement on a phone: cards of cells in the window's keyboard order, so that
// Tab and the screen agree. A cell is a control's name, labelled by its field caption or its
// help name; "label:field" puts a label control above its field. Options after the name:
// `wide` takes a whole line, `half` half of one, `text` is a line of text, `tall` a memo or
// list of some height, `dark` a label the desktop draws light over its dark picture; `minus`
// gives a number field a key for its sign (and half a line). `{head}` is a line's heading.
// `strip` names the results that stay in view while the player types (caption, control).
const fighter = (n) => ({
  title: n === 1 ? 'Fighter A' : 'Fighter B',
  cells: [
    `txtstr${n}`, `txtspd${n}`, `txtchn${n}`, `txtkp${n}`, `txtagl${n}`, `txtcon${n}`,
    [`txthgt${n}`, 'minus'], [`cmbcut${n}`, 'half'], [`cmbbuild${n}`, 'half'], `txttotal${n}`,
    `txtwgtmax${n}`, `txtwgtmin${n}`, `txtwgtnr${n}`, [`txtrating${n}`, 'minus'],
    `txtstatus${n}`, `txtaploss${n}`,
    { head: 'Tactics' }, `txtagg${n}`, `txtpow${n}`, `txtdef${n}`,
    [`cmbstyle${n}`, 'half'], [`cmbtarget${n}`, 'half'], [`txtend${n}`, 'half'], [`chkcheat${n}`, 'half'],
  ],
});

// The round scout's side: what the fight report says of one fighter.
const seen = (n) => ({
  title: `lblfighter${n}`,
  cells: [
    [`lblstyle${n}:cmbstyle${n}`, 'half'], `lblpl${n}:txtpl${n}`, `lblpt${n}:txtpt${n}`,
    `lblpp${n}:txtpp${n}`, `lblj${n}:txtj${n}`, `lbldef${n}:txtdef${n}`, `lblhgt${n}:txthgt${n}`,
    `lblagl${n}:txtagl${n}`, [`lblend${n}:cmbend${n}`, 'half'], [`lbltarget${n}:cmbtarget${n}`, 'half'],
    `lblagg${n}:txtagg${n}`, `lblpow${n}:txtpow${n}`, `lblspd${n}:txtspd${n}`,
  ],
});

// The advisor's lines for one fighter: each question above its answer.
const advice = (title, pairs) => ({ title, cells: pairs.map((p) => [p, 'wide']) });

export const phoneLayouts = {
  frmmain: {
    strip: [['A next rnd', 'txtaftrnd1'], ['B next rnd', 'txtaftrnd2'],
      ['A stun/chin', 'txtstunchin2'], ['B stun/chin', 'txtstunchin1'], [null, 'lbldecision']],
    cards: [
      fighter(1),
      fighter(2),
      {
        title: 'Round',
        table: ['', 'A', 'B'],
        rows: [['End Dam', 'txtenddam2', 'txtenddam1'], ['Fatigue', 'txtfat1', 'txtfat2'],
          ['Stun Dam', 'txtstundam2', 'txtstundam1'], ['Cut%', 'txtcuts1', 'txtcuts2'],
          ['Damage', 'txtdamage1', 'txtdamage2'], ['Punch%', 'txthitp1', 'txthitp2']],
        cells: [['txtenddif', 'half'], ['txtdiff', 'half'], { head: 'Points' }, ['lblpunches1', 'text', 'dark'],
          ['lblpunches2', 'text', 'dark'], ['chkweight', 'wide'], ['Button1', 'half'], ['Button2', 'half']],
      },
    ],
  },
  frmabout: { cards: [{ cells: [['Memo1', 'wide', 'tall']] }] },
  frmdecision: {
    cards: [
      { cells: [['memdecision', 'wide', 'tall'], ['btnclear', 'half']] },
      { cells: ['Label16:txtscore', 'Label14:txtwon', 'Label15:txtlost', 'Label18:txtround',
        'Label17:txthis', 'Label13:txtmy', ['btnbout', 'half']] },
    ],
  },
  frmround: {
    cards: [
      seen(1),
      seen(2),
      { cells: [['lblsum:txtsum', 'half'], ['Button1', 'half']] },
      { cells: ['lblenddam:txtenddam1', 'lblstundam:txtstundam1', 'lblchn:txtchn1',
        'lblstr:txtstr2', 'lblstrkp:txtstrkp2', 'lblkp:txtkp2'] },
      { cells: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map((i) => [`lblinstruction${i}`, 'text']) },
    ],
  },
  frmadvisor: {
    cards: [
      advice('Label1', ['Label2:lbl1', 'Label3:lbl2', 'Label4:lbl3', 'Label5:lbl4', 'Label7:lbl6', 'Label6:lbl5']),
      advice('Label8', ['Label9:lbla', 'Label10:lblb', 'Label11:lblc', 'Label12:lbld', 'Label14:lblf', 'Label13:lble']),
    ],
  },
  frmkpscout: {
    cards: [
      { cells: ['lblagg:txtagg', 'lblpow:txtpow', ['lbltarget:cmbtarget1', 'half'], ['lblend1:cmbend1', 'half']] },
      { cells: ['lblchn:txtchn', 'lblagl:txtagl', 'lbldef:txtdef', ['lblend2:cmbend2', 'half']] },
      { cells: ['lblend:txtend', 'lblstun:txtstun', 'lblspd:txtspd'] },
      { cells: ['lblstr:txtstr', 'lblstr3kp:txtstr3kp', 'lblkp:txtkp'] },
    ],
  },
  frmarchive: {
    cards: [{ title: 'Label1', cells: [['ListBox1', 'wide', 'tall'], { head: 'Label2' },
      ['RadioButton1', 'half'], ['RadioButton2', 'half'], ['btnload', 'half']] }],
  },
  frmbout: {
    cards: [{ cells: [['tblrounds', 'wide', 'tall'], ['chtbout', 'wide'], ['btncopy', 'half'], ['btnexport', 'half']] }],
  },
};
