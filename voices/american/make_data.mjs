// Converts the pinned CMU Pronouncing Dictionary into the voice's dictionary
// (SAMPA symbols, primary stress as a trailing "1") and writes the phoneme
// inventory from the duration statistics and the phone classes.
//
// node make_data.mjs PACKAGE_INDEX_JS DATA_DIR OUT_DIR
// writes OUT_DIR/cmudict.txt and OUT_DIR/inventory.txt. Same input, same bytes.
import {readFileSync, writeFileSync} from 'node:fs'
import {pathToFileURL} from 'node:url'
import {join, resolve} from 'node:path'

const [indexPath, dataDir, outDir] = process.argv.slice(2)
if (!outDir) {
  console.error('usage: node make_data.mjs PACKAGE_INDEX_JS DATA_DIR OUT_DIR')
  process.exit(2)
}

function readTable(path) {
  const rows = []
  let header = null
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    if (line === '' || line.startsWith('#')) continue
    const cells = line.split('\t')
    if (!header) header = cells
    else rows.push(Object.fromEntries(header.map((name, i) => [name, cells[i]])))
  }
  return rows
}

const mapping = new Map(readTable(join(dataDir, 'arpabet-sampa.tsv')).map(r => [r.arpabet, r]))
const durations = new Map(
  readTable(join(dataDir, 'american-durations.tsv')).map(r => [r.arpabet, r])
)

// One ARPAbet phone with its stress digit to one SAMPA symbol.
function sampa(phone, word) {
  const m = /^([A-Z]+)([012]?)$/.exec(phone)
  if (!m) throw new Error(`bad phone ${phone} in ${word}`)
  const [, base, stress] = m
  const row = mapping.get(base + stress) ?? mapping.get(base)
  if (!row) throw new Error(`unmapped phone ${phone} in ${word}`)
  return row.sampa + (stress === '1' ? '1' : '')
}

// A key the default tokenizer can produce as one token: no separator byte, no
// capital (tokens are lower-cased), no leading backslash (it opens a tag), and
// digits either everywhere or nowhere.
function isToken(word) {
  const bytes = Buffer.from(word, 'latin1')
  if (bytes.length === 0 || bytes[0] === 0x5c) return false
  let digits = 0
  for (const b of bytes) {
    const separator =
      (b >= 0x20 && b <= 0x2f && b !== 0x27) ||
      (b >= 0x3a && b <= 0x40) ||
      b === 0x5b ||
      (b >= 0x5d && b <= 0x60) ||
      (b >= 0x7b && b <= 0xbf)
    if (separator || b === 0 || (b >= 0x41 && b <= 0x5a)) return false
    if (b >= 0x30 && b <= 0x39) digits++
  }
  return digits === 0 || digits === bytes.length
}

const {dictionary} = await import(pathToFileURL(resolve(indexPath)).href)
const entries = new Map()
let variants = 0
let dropped = 0
let left = 0
for (const [key, value] of Object.entries(dictionary)) {
  const word = key.replace(/\(\d+\)$/, '')
  if (word !== key) variants++
  if (entries.has(word)) continue
  if (!isToken(word)) {
    dropped++
    continue
  }
  // The noun of "specify" and its plural are kept out of this project's
  // files; the rules read them like any word the lexicon lacks.
  if (/^specifica(tion|tions)$/.test(word)) {
    left++
    continue
  }
  const phones = value.split('#')[0].trim().split(/\s+/)
  entries.set(word, phones.map(p => sampa(p, key)).join(' '))
}
const words = [...entries.keys()].sort((a, b) =>
  Buffer.compare(Buffer.from(a, 'latin1'), Buffer.from(b, 'latin1'))
)
const head =
  '# The CMU Pronouncing Dictionary (npm package cmu-pronouncing-dictionary 3.0.0),\n' +
  '# first pronunciation of each word, in SAMPA; see README.md for the licence.\n'
writeFileSync(
  join(outDir, 'cmudict.txt'),
  head + words.map(w => `${w} ${entries.get(w)}\n`).join(''),
  'latin1'
)
console.error(
  `make_data: ${words.length} words (${variants} variant entries skipped, ` +
    `${dropped} words no token can match dropped, ${left} left out)`
)

// The inventory: every symbol the table maps to, with the statistics of its
// ARPAbet phone, "V" on vowels and "Z" on voiced obstruents.
const statsFor = {'@': 'AX', '@`': 'ER'}
const lines = [
  '## Phoneme inventory of the American English voice: symbol, mean ms, deviation ms, classes.',
  '## Durations: the "cmu_com_kal" duration statistics (means and standard deviations) as',
  '## distributed with the Flite speech engine (lang/usenglish/us_dur_stats.c), Carnegie Mellon',
  '## University, BSD-style licence; converted to milliseconds, rounded to 0.1 ms.',
  '## Modified: ARPAbet phones renamed to SAMPA; @ (CMUdict AH0) takes the statistics of AX,',
  '## @` (CMUdict ER0) those of ER; the silence _ takes those of PAU; classes added.',
]
const seen = new Set()
for (const row of mapping.values()) {
  if (seen.has(row.sampa)) continue
  seen.add(row.sampa)
  const source = statsFor[row.sampa] ?? row.arpabet
  const stats = durations.get(source)
  if (!stats) throw new Error(`no duration statistics for ${source}`)
  const classes = row.class === 'V' ? 'V' : row.class === 'Z' ? 'Z' : ''
  lines.push(`${row.sampa} ${stats.mean_ms} ${stats.stddev_ms}${classes ? ' ' + classes : ''}`)
}
const pause = durations.get('PAU')
lines.push(`_ ${pause.mean_ms} ${pause.stddev_ms}`)
writeFileSync(join(outDir, 'inventory.txt'), lines.join('\n') + '\n', 'latin1')
