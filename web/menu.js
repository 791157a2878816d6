// The examples menu: a lesson opens with a comment whose first line names
// its group and its title, "/* GROUP: TITLE", and may end in the kinds of
// question that suit it in predict mode, "[predict: token, action]"; the
// other files are grouped under "Examples" by their names. Groups keep the
// order of their first file.
const heading = /^\/\*\s*([^:*\n]+?):\s*(.*?)\s*(?:\*\/.*)?$/;
const suited = /\s*\[predict:\s*([^\]]*)\]$/;

export function menuGroups(examples) {
  const groups = new Map();
  for (const example of examples) {
    const firstLine = example.text.split('\n', 1)[0].replace(/\r$/, '');
    const m = heading.exec(firstLine);
    const name = m ? m[1].trim() : 'Examples';
    const kinds = m ? suited.exec(m[2])?.[1].split(',').map((k) => k.trim()).filter(Boolean) ?? [] : [];
    const title = m && m[2] ? m[2].replace(suited, '') : example.name;
    if (!groups.has(name)) groups.set(name, []);
    groups.get(name).push({ ...example, title, kinds });
  }
  return [...groups].map(([name, list]) => ({ name, examples: list }));
}
