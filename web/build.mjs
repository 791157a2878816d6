// Bundles the playground into one self-contained HTML file:
//   node build.mjs CORE_JS OUT_HTML
// CORE_JS is em++'s loader, with its .wasm beside it. The worker is the
// loader, the wasm bytes and worker.js (bundled with what it imports) in one
// script, kept as a string in the page and started from a blob; the page's modules and CodeMirror are
// bundled by esbuild; the stylesheet and the examples are inlined too.
import { readFileSync, writeFileSync, readdirSync } from 'node:fs';
import { dirname, join, basename } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));
const [coreJs, outHtml] = process.argv.slice(2);
if (!coreJs || !outHtml) {
  console.error('usage: node build.mjs CORE_JS OUT_HTML');
  process.exit(2);
}

const wasm = readFileSync(coreJs.replace(/\.js$/, '.wasm'));
const loader = readFileSync(coreJs, 'utf8');
const workerLogic = (await esbuild.build({ entryPoints: [join(here, 'worker.js')], bundle: true, minify: true,
  format: 'iife', target: 'es2020', write: false, legalComments: 'none' })).outputFiles[0].text;
// The loader is handed the bytes: it then fetches nothing.
const workerSource =
  `var Module={wasmBinary:Uint8Array.from(atob("${wasm.toString('base64')}"),function(c){return c.charCodeAt(0)})};\n` +
  loader + '\n' + workerLogic;

const examplesDir = join(here, '..', 'examples');
const examples = readdirSync(examplesDir).filter((f) => f.endsWith('.c')).sort()
  .map((f) => ({ name: basename(f), text: readFileSync(join(examplesDir, f), 'latin1') }));

const inline = {
  name: 'inline',
  setup(build) {
    build.onResolve({ filter: /^mirel:/ }, (args) => ({ path: args.path, namespace: 'mirel' }));
    build.onLoad({ filter: /.*/, namespace: 'mirel' }, (args) => {
      if (args.path === 'mirel:worker-source')
        return { contents: `export default ${JSON.stringify(workerSource)};`, loader: 'js' };
      if (args.path === 'mirel:examples')
        return { contents: `export default ${JSON.stringify(examples)};`, loader: 'js' };
      return null;
    });
  },
};

const bundle = await esbuild.build({
  entryPoints: [join(here, 'main.js')],
  bundle: true,
  minify: true,
  format: 'iife',
  target: 'es2020',
  write: false,
  legalComments: 'none',
  plugins: [inline],
});
const script = bundle.outputFiles[0].text.replace(/<\/(script)/gi, '<\\/$1');
const style = (await esbuild.transform(readFileSync(join(here, 'style.css'), 'utf8'),
  { loader: 'css', minify: true })).code;

const page = readFileSync(join(here, 'index.html'), 'utf8')
  .replace('/*STYLE*/', () => style)
  .replace('/*SCRIPT*/', () => script);
writeFileSync(outHtml, page);
console.log(`${outHtml}: ${Buffer.byteLength(page)} bytes (wasm ${wasm.length} bytes)`);
