// The effect text's parser and the effect object every backend shares.
#include "Platform/Graphics/Device/Effect.h"

#include <cstdio>
#include <cstring>

namespace Platform::Graphics {

namespace {

// Turns an effect's text into an EffectDesc and gives that description a runtime object holding
// parameter values and pass state. ParseEffect runs a Parser that reads line by line, routes each
// line by whether a technique or a pass is open, and matches passes to shaders once the whole text
// is read. Device::CreateEffect moves the result into an Effect. Drawing then follows Begin,
// BeginPass, EndPass, End, with at most one pass open. Begin records the render states the passes
// will change, and End puts them back. The device's m_pActiveEffect marks which effect has a pass
// open.
struct StateName {
    const char* szName;
    RenderState eState;
};

// The render states a pass may set, under the engine's names.
const StateName c_States[] = {
    {"AlphaBlendEnable", RS_ALPHABLENDENABLE}, {"SrcBlend", RS_SRCBLEND},
    {"DestBlend", RS_DESTBLEND},               {"BlendOp", RS_BLENDOP},
    {"ZEnable", RS_ZENABLE},                   {"ZWriteEnable", RS_ZWRITEENABLE},
    {"ZFunc", RS_ZFUNC},                       {"CullMode", RS_CULLMODE},
    {"FillMode", RS_FILLMODE},                 {"AlphaTestEnable", RS_ALPHATESTENABLE},
    {"AlphaRef", RS_ALPHAREF},                 {"AlphaFunc", RS_ALPHAFUNC},
    {"StencilEnable", RS_STENCILENABLE},       {"ColorWriteEnable", RS_COLORWRITEENABLE},
    {"FogEnable", RS_FOGENABLE},               {"DepthBias", RS_DEPTHBIAS},
};

// Accepts a letter or underscore followed by letters, digits or underscores, so "a1" passes and
// "1a" fails. The ranges are spelled out in ASCII, so the locale has no influence.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || s.size() > c_uMaxEffectNameLength) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

// Reads an unsigned 32-bit value, decimal or with a 0x prefix, and writes *out only on success.
// Signs and suffixes are rejected, and a leading zero does not mean octal: "010" gives 10.
bool ParseNumber(const std::string& s, uint32_t* out) {
    // Ten characters are enough for the largest value in both forms, "4294967295" and
    // "0xFFFFFFFF".
    if (s.empty() || s.size() > 10) return false;
    uint64_t v = 0;
    size_t i = 0;
    // A bare "0x" is not taken as hex, so it is read as decimal and fails at the 'x'.
    bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    if (hex) i = 2;
    for (; i < s.size(); ++i) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        // For "0x1F" v goes 0, 1, then 1 * 16 + 15 = 31. Since v is at most 0xFFFFFFFF before each
        // step, the 64-bit product cannot wrap before the range check below sees it.
        v = v * (hex ? 16 : 10) + (uint64_t)d;
        if (v > 0xFFFFFFFFull) return false;
    }
    *out = (uint32_t)v;
    return true;
}

// Splits at spaces and tabs. A blank line gives an empty list, and no token is ever empty, which
// lets callers read t[0][0] once they know the list has an entry.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave start equal to i at the end of the line, and that must not add an
        // empty token.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

class Parser {
public:
    Parser(const char* text, size_t size, EffectDesc* out, std::string* errors)
        : m_pText(text), m_uSize(size), m_pOut(out), m_pErrors(errors) {}

    // Stops at the first error, so at most one message is added per parse. Blank lines and lines
    // whose first token starts with '#' are skipped here, even ahead of the header; shader and
    // shared blocks are read by Block instead, so '#' lines inside them stay in the source.
    bool Run() {
        if (m_uSize > c_uMaxEffectTextSize) return Fail(0, "the effect is larger than 1 MiB");
        if (std::memchr(m_pText, 0, m_uSize)) return Fail(0, "the effect holds a zero byte");
        bool header = false;
        std::string line;
        while (NextLine(line)) {
            std::vector<std::string> t = Tokens(line);
            if (t.empty() || t[0][0] == '#') continue;
            if (!header) {
                if (t.size() != 2 || t[0] != "ZentroEffect" || t[1] != "1")
                    return Fail(m_uLine, "the first line is not \"ZentroEffect 1\"");
                header = true;
                continue;
            }
            if (!Directive(t)) return false;
        }
        if (!header) return Fail(m_uLine, "the first line is not \"ZentroEffect 1\"");
        // The pass is tested before the technique because an open pass implies an open technique,
        // and the innermost unclosed block is the more useful one to name. The line reported is
        // where it was opened, not the end of the text.
        if (m_pPass) return Fail(m_uPassLine, "pass \"" + m_pPass->strName + "\" has no end");
        if (m_pTechnique) return Fail(m_uTechniqueLine, "technique \"" + m_pTechnique->strName + "\" has no end");
        return Resolve();
    }

private:
    bool Fail(uint32_t line, const std::string& message) {
        if (m_pErrors) {
            // The longest prefix is 7 characters, 10 digits and 10 more characters, 27 in all plus
            // the terminator, so 32 bytes hold it.
            char prefix[32];
            std::snprintf(prefix, sizeof prefix, "Effect(%u): error: ", line);
            *m_pErrors += prefix + message + "\n";
        }
        return false;
    }

    // One line without its end (LF or CR LF); false at the end of the text.
    bool NextLine(std::string& line) {
        // Text ending in a line feed yields no extra empty line: "a\nb\n" gives two lines, as does
        // "a\nb".
        if (m_uPos >= m_uSize) return false;
        size_t start = m_uPos;
        while (m_uPos < m_uSize && m_pText[m_uPos] != '\n') ++m_uPos;
        size_t end = m_uPos;
        if (m_uPos < m_uSize) ++m_uPos;
        // The end > start test keeps the look back at end - 1 inside the current line when that
        // line is empty.
        if (end > start && m_pText[end - 1] == '\r') --end;
        line.assign(m_pText + start, end - start);
        ++m_uLine;
        return true;
    }

    // The lines up to one holding only "end".
    bool Block(std::string* source, uint32_t* firstLine, const std::string& what) {
        uint32_t opened = m_uLine;
        *firstLine = m_uLine + 1;
        std::string line;
        while (NextLine(line)) {
            std::vector<std::string> t = Tokens(line);
            // Indentation around "end" does not matter, but a second token does: "end x" is kept
            // as source. Shader source therefore cannot contain a line with "end" alone. Kept
            // lines are joined with a plain LF, whatever the text used.
            if (t.size() == 1 && t[0] == "end") return true;
            *source += line;
            *source += '\n';
        }
        return Fail(opened, what + " has no end");
    }

    // Handles one line according to what is open. The pass must be tested first, because
    // m_pTechnique stays set while one of its passes is open. Block directives read on past their
    // own line, up to their "end".
    bool Directive(const std::vector<std::string>& t) {
        const std::string& d = t[0];
        if (m_pPass) return PassDirective(t);
        if (m_pTechnique) {
            if (d == "end" && t.size() == 1) {
                if (m_pTechnique->Passes.empty())
                    return Fail(m_uLine, "technique \"" + m_pTechnique->strName + "\" has no pass");
                m_pTechnique = nullptr;
                return true;
            }
            if (d == "pass" && t.size() == 2) {
                if (!IsIdentifier(t[1])) return Fail(m_uLine, "\"" + t[1] + "\" is not a name");
                if (m_pTechnique->Passes.size() >= c_uMaxEffectPasses) return Fail(m_uLine, "too many passes");
                // Both shader indices stay -1 until Resolve fills them in, as the shaders may be
                // declared further down.
                m_pTechnique->Passes.push_back(EffectPassDesc{t[1], -1, -1, {}});
                // This pointer holds while the pass is open, because lines then go to
                // PassDirective, which does not add passes. The next push_back may move the list,
                // but by then m_pPass is null.
                m_pPass = &m_pTechnique->Passes.back();
                m_PassVertex.clear();
                m_PassFragment.clear();
                m_uPassLine = m_uLine;
                return true;
            }
            return Fail(m_uLine, "\"" + d + "\" is not allowed in a technique");
        }
        if (d == "parameter") {
            if (t.size() != 3) return Fail(m_uLine, "a parameter is \"parameter <type> <name>\"");
            EffectParameterType type;
            if (t[1] == "float") type = EffectParameterType::Float;
            else if (t[1] == "vec2") type = EffectParameterType::Vec2;
            else if (t[1] == "vec3") type = EffectParameterType::Vec3;
            else if (t[1] == "vec4") type = EffectParameterType::Vec4;
            else if (t[1] == "mat4") type = EffectParameterType::Mat4;
            else if (t[1] == "texture") type = EffectParameterType::Texture;
            else return Fail(m_uLine, "unknown parameter type \"" + t[1] + "\"");
            if (!IsIdentifier(t[2])) return Fail(m_uLine, "\"" + t[2] + "\" is not a name");
            for (const EffectParameterDesc& p : m_pOut->Parameters)
                if (p.strName == t[2]) return Fail(m_uLine, "parameter \"" + t[2] + "\" is declared twice");
            if (m_pOut->Parameters.size() >= c_uMaxEffectParameters) return Fail(m_uLine, "too many parameters");
            // Textures are numbered in order of declaration and other types get -1. Declaring
            // float, texture, vec4, texture gives units -1, 0, -1, 1.
            int32_t unit = -1;
            if (type == EffectParameterType::Texture) {
                if (m_uTextures >= c_uMaxEffectTextures) return Fail(m_uLine, "too many textures");
                unit = (int32_t)m_uTextures++;
            }
            m_pOut->Parameters.push_back(EffectParameterDesc{t[2], type, unit});
            return true;
        }
        if (d == "shared" && t.size() == 1) {
            // The first-line number is tested as well because a shared block may be empty. Block
            // sets it to at least 2, so it still marks an empty block as already seen.
            if (!m_pOut->strShared.empty() || m_pOut->uSharedFirstLine) return Fail(m_uLine, "a second shared block");
            return Block(&m_pOut->strShared, &m_pOut->uSharedFirstLine, "the shared block");
        }
        if ((d == "vertexshader" || d == "fragmentshader") && t.size() == 2) {
            // Names are unique per stage, so a vertex and a fragment shader may share one.
            bool fragment = d == "fragmentshader";
            if (!IsIdentifier(t[1])) return Fail(m_uLine, "\"" + t[1] + "\" is not a name");
            for (const EffectShaderDesc& s : m_pOut->Shaders)
                if (s.strName == t[1] && s.bFragment == fragment)
                    return Fail(m_uLine, d + " \"" + t[1] + "\" is declared twice");
            if (m_pOut->Shaders.size() >= c_uMaxEffectShaders) return Fail(m_uLine, "too many shaders");
            // Built locally and added only once its block is closed, so the list never holds a
            // shader without its "end".
            EffectShaderDesc shader{t[1], fragment, {}, 0};
            if (!Block(&shader.strSource, &shader.uFirstLine, d + " \"" + t[1] + "\"")) return false;
            m_pOut->Shaders.push_back(std::move(shader));
            return true;
        }
        if (d == "technique" && t.size() == 2) {
            if (!IsIdentifier(t[1])) return Fail(m_uLine, "\"" + t[1] + "\" is not a name");
            for (const EffectTechniqueDesc& q : m_pOut->Techniques)
                if (q.strName == t[1]) return Fail(m_uLine, "technique \"" + t[1] + "\" is declared twice");
            // Beyond limiting the effect, this keeps the list within the capacity ParseEffect
            // reserved. Growing past it would move the techniques and leave m_pTechnique dangling.
            if (m_pOut->Techniques.size() >= c_uMaxEffectTechniques) return Fail(m_uLine, "too many techniques");
            m_pOut->Techniques.push_back(EffectTechniqueDesc{t[1], {}});
            m_pTechnique = &m_pOut->Techniques.back();
            m_uTechniqueLine = m_uLine;
            return true;
        }
        return Fail(m_uLine, "unknown directive \"" + d + "\"");
    }

    // Handles a line inside an open pass. Shader names are only collected here; whether they exist
    // is settled in Resolve.
    bool PassDirective(const std::vector<std::string>& t) {
        const std::string& d = t[0];
        if (d == "end" && t.size() == 1) {
            if (m_PassVertex.empty() || m_PassFragment.empty())
                return Fail(m_uLine, "pass \"" + m_pPass->strName + "\" needs a vertex and a fragment shader");
            // Indices are stored rather than pointers, because Passes can reallocate as later
            // passes are added. The open technique and pass are the last of their lists, hence
            // size() - 1.
            m_Pending.push_back(Pending{m_pOut->Techniques.size() - 1, m_pTechnique->Passes.size() - 1, m_PassVertex,
                                        m_PassFragment, m_uPassLine});
            // The technique stays open, so the next line may start another pass or close it.
            m_pPass = nullptr;
            return true;
        }
        if ((d == "vertexshader" || d == "fragmentshader") && t.size() == 2) {
            // Both names were cleared when the pass opened, so a non-empty slot means this pass
            // has already named that stage.
            std::string& slot = d == "vertexshader" ? m_PassVertex : m_PassFragment;
            if (!slot.empty()) return Fail(m_uLine, "a pass names one " + d);
            slot = t[1];
            return true;
        }
        if (d == "state" && t.size() == 3) {
            const StateName* found = nullptr;
            for (const StateName& s : c_States)
                if (t[1] == s.szName) found = &s;
            if (!found) return Fail(m_uLine, "unknown state \"" + t[1] + "\"");
            uint32_t value;
            if (!ParseNumber(t[2], &value)) return Fail(m_uLine, "\"" + t[2] + "\" is not a number");
            if (m_pPass->States.size() >= c_uMaxEffectPassStates) return Fail(m_uLine, "too many states");
            // Entries keep the order of the text and repeats are allowed. BeginPass applies them
            // in that order, so the last value given for a state wins.
            m_pPass->States.push_back(EffectStateDesc{found->eState, value});
            return true;
        }
        return Fail(m_uLine, "\"" + d + "\" is not allowed in a pass");
    }

    // Passes name their shaders before or after them; found at the end.
    bool Resolve() {
        for (const Pending& p : m_Pending) {
            EffectPassDesc& pass = m_pOut->Techniques[p.uTechnique].Passes[p.uPass];
            pass.iVertexShader = FindShader(p.strVertex, false);
            pass.iFragmentShader = FindShader(p.strFragment, true);
            if (pass.iVertexShader < 0) return Fail(p.uLine, "no vertex shader \"" + p.strVertex + "\"");
            if (pass.iFragmentShader < 0) return Fail(p.uLine, "no fragment shader \"" + p.strFragment + "\"");
        }
        return true;
    }

    // Returns an index into Shaders, or -1 if no shader of that stage has the name.
    int32_t FindShader(const std::string& name, bool fragment) const {
        for (size_t i = 0; i < m_pOut->Shaders.size(); ++i)
            if (m_pOut->Shaders[i].strName == name && m_pOut->Shaders[i].bFragment == fragment) return (int32_t)i;
        return -1;
    }

    // A closed pass waiting for its shader names to be turned into indices.
    struct Pending {
        size_t uTechnique, uPass;
        std::string strVertex, strFragment;
        uint32_t uLine;
    };

    const char* m_pText;
    size_t m_uSize;
    EffectDesc* m_pOut;
    std::string* m_pErrors;
    size_t m_uPos = 0;
    // The number of lines read so far, which is also the 1-based number of the current line. Block
    // advances it too, so errors after a block still name the right line.
    uint32_t m_uLine = 0;
    // The next free texture unit, equal to the number of textures declared so far.
    uint32_t m_uTextures = 0;
    EffectTechniqueDesc* m_pTechnique = nullptr; // techniques are reserved up front, so it stays valid
    EffectPassDesc* m_pPass = nullptr;           // the last pass of its technique while it is open
    // Shader names given in the open pass; empty means not named yet.
    std::string m_PassVertex, m_PassFragment;
    uint32_t m_uPassLine = 0, m_uTechniqueLine = 0;
    std::vector<Pending> m_Pending;
};

// Float is deliberately outside this group: Find treats the vector types as interchangeable, but
// not a float and a vector.
bool IsVector(EffectParameterType type) {
    return type == EffectParameterType::Vec2 || type == EffectParameterType::Vec3 || type == EffectParameterType::Vec4;
}

} // namespace

// On failure *out is left empty, never half filled. Messages are appended to errors, which is not
// cleared first. A null out, or a null text with a nonzero size, returns false without a message.
bool ParseEffect(const char* text, size_t size, EffectDesc* out, std::string* errors) {
    if (!out || (!text && size)) return false;
    *out = EffectDesc{};
    // Pointers into these lists are kept while parsing.
    out->Techniques.reserve(c_uMaxEffectTechniques);
    // A null text of size 0 becomes an empty string, so it fails in the parser with the missing
    // header message.
    Parser parser(text ? text : "", size, out, errors);
    bool ok = parser.Run();
    if (!ok) *out = EffectDesc{};
    return ok;
}

// ---------------------------------------------------------------------------
Effect::Effect(Device* device, EffectDesc&& desc)
    : Resource(device, ResourceKind::Effect, POOL_MANAGED, 0), m_Desc(std::move(desc)),
      m_Values(m_Desc.Parameters.size(), ParameterValue{}), m_iTechnique(-1), m_bBegun(false), m_iPass(-1),
      m_uBeginFlags(0) {
    // The first technique is current until SetTechnique picks another. An effect without
    // techniques parses but keeps -1, and Begin then refuses it.
    if (!m_Desc.Techniques.empty()) m_iTechnique = 0;
}

Effect::~Effect() {
    // An effect destroyed with a pass open must not leave the device pointing at it.
    if (m_pDevice && m_pDevice->m_pActiveEffect == this) m_pDevice->m_pActiveEffect = nullptr;
    // Gives back the references SetTexture took.
    for (ParameterValue& v : m_Values)
        if (v.pTexture) v.pTexture->Release();
}

// A handle is the parameter's index plus one, which leaves 0 free to mean not found: the first
// parameter has handle 1. Parameters have no children, so a nonzero parent finds nothing.
EffectHandle Effect::GetParameterByName(EffectHandle parent, const char* name) const {
    if (parent != 0 || !name) return 0;
    for (size_t i = 0; i < m_Desc.Parameters.size(); ++i)
        if (m_Desc.Parameters[i].strName == name) return (EffectHandle)(i + 1);
    return 0;
}

// Shares the const lookup below. Casting const away is sound because this overload is called on a
// non-const effect.
Effect::ParameterValue* Effect::Find(EffectHandle parameter, EffectParameterType type) {
    return const_cast<ParameterValue*>(static_cast<const Effect*>(this)->Find(parameter, type));
}

// Every setter and getter goes through this check of handle and type. m_Values runs parallel to
// m_Desc.Parameters, so one index serves both. A vec2 or vec3 parameter matches a request for
// Vec4, which is how SetVector and GetVector reach all three sizes.
const Effect::ParameterValue* Effect::Find(EffectHandle parameter, EffectParameterType type) const {
    if (parameter == 0 || parameter > m_Values.size()) return nullptr;
    EffectParameterType actual = m_Desc.Parameters[parameter - 1].eType;
    bool matches = actual == type || (IsVector(actual) && IsVector(type));
    return matches ? &m_Values[parameter - 1] : nullptr;
}

Result Effect::SetFloat(EffectHandle parameter, float value) {
    ParameterValue* v = Find(parameter, EffectParameterType::Float);
    if (!v) return GFXERR_INVALIDCALL;
    v->f[0] = value;
    return GFX_OK;
}

// Four floats are read even for a vec2 or vec3 parameter, so the caller's array must hold four.
Result Effect::SetVector(EffectHandle parameter, const float* four) {
    ParameterValue* v = Find(parameter, EffectParameterType::Vec4);
    if (!v || !four) return GFXERR_INVALIDCALL;
    std::memcpy(v->f, four, 4 * sizeof(float));
    return GFX_OK;
}

Result Effect::SetMatrix(EffectHandle parameter, const Matrix* matrix) {
    ParameterValue* v = Find(parameter, EffectParameterType::Mat4);
    if (!v || !matrix) return GFXERR_INVALIDCALL;
    // The size comes from the stored array, which a matrix fills completely.
    std::memcpy(v->f, matrix->m, sizeof v->f);
    return GFX_OK;
}

Result Effect::SetTexture(EffectHandle parameter, Texture* texture) {
    ParameterValue* v = Find(parameter, EffectParameterType::Texture);
    if (!v) return GFXERR_INVALIDCALL;
    // The new reference is taken before the old one is dropped. If the same texture is set again
    // and this effect holds its last reference, the opposite order would destroy it before it is
    // stored. A null texture just clears the parameter.
    if (texture) texture->AddRef();
    if (v->pTexture) v->pTexture->Release();
    v->pTexture = texture;
    return GFX_OK;
}

Result Effect::GetFloat(EffectHandle parameter, float* value) const {
    const ParameterValue* v = Find(parameter, EffectParameterType::Float);
    if (!v || !value) return GFXERR_INVALIDCALL;
    *value = v->f[0];
    return GFX_OK;
}

Result Effect::GetVector(EffectHandle parameter, float* four) const {
    const ParameterValue* v = Find(parameter, EffectParameterType::Vec4);
    if (!v || !four) return GFXERR_INVALIDCALL;
    std::memcpy(four, v->f, 4 * sizeof(float));
    return GFX_OK;
}

Result Effect::GetMatrix(EffectHandle parameter, Matrix* matrix) const {
    const ParameterValue* v = Find(parameter, EffectParameterType::Mat4);
    if (!v || !matrix) return GFXERR_INVALIDCALL;
    std::memcpy(matrix->m, v->f, sizeof v->f);
    return GFX_OK;
}

// Hands out the stored pointer without adding a reference, so a caller that keeps it beyond the
// effect's own hold must call AddRef itself. The result is null while no texture is set.
Result Effect::GetTexture(EffectHandle parameter, Texture** texture) const {
    const ParameterValue* v = Find(parameter, EffectParameterType::Texture);
    if (!v || !texture) return GFXERR_INVALIDCALL;
    *texture = v->pTexture;
    return GFX_OK;
}

Result Effect::SetTechnique(const char* name) {
    // Refused between Begin and End, because the saved states and the pass numbers belong to the
    // technique Begin started with. An unknown name leaves the current technique as it was.
    if (!name || m_bBegun) return GFXERR_INVALIDCALL;
    for (size_t i = 0; i < m_Desc.Techniques.size(); ++i)
        if (m_Desc.Techniques[i].strName == name) {
            m_iTechnique = (int32_t)i;
            return GFX_OK;
        }
    return GFXERR_INVALIDCALL;
}

const char* Effect::GetCurrentTechnique() const {
    return m_iTechnique < 0 ? nullptr : m_Desc.Techniques[(size_t)m_iTechnique].strName.c_str();
}

// Starts the current technique and reports its pass count, but applies nothing; states change in
// BeginPass.
Result Effect::Begin(uint32_t* passes, uint32_t flags) {
    if (!m_pDevice) return GFXERR_DEVICELOST;
    if (m_bBegun || m_iTechnique < 0) return GFXERR_INVALIDCALL;
    const EffectTechniqueDesc& technique = m_Desc.Techniques[(size_t)m_iTechnique];
    m_Saved.clear();
    // Values are read for the states of all passes now, before any pass changes them. With
    // EFFECT_DONOTSAVESTATE the list stays empty and End restores nothing.
    if (!(flags & EFFECT_DONOTSAVESTATE)) {
        for (const EffectPassDesc& pass : technique.Passes)
            for (const EffectStateDesc& s : pass.States) {
                // Each state is saved once, however many passes set it: if two passes both set
                // ZEnable, m_Saved gets one entry.
                bool seen = false;
                for (const EffectStateDesc& saved : m_Saved) seen |= saved.eState == s.eState;
                if (!seen) m_Saved.push_back(EffectStateDesc{s.eState, m_pDevice->RenderStateValue(s.eState)});
            }
    }
    m_bBegun = true;
    m_uBeginFlags = flags;
    if (passes) *passes = (uint32_t)technique.Passes.size();
    return GFX_OK;
}

// Needs Begin first and no pass still open. All checks come before the first SetRenderState, so a
// refused call leaves the device's states alone.
Result Effect::BeginPass(uint32_t pass) {
    if (!m_pDevice) return GFXERR_DEVICELOST;
    if (!m_bBegun || m_iPass >= 0) return GFXERR_INVALIDCALL;
    const EffectTechniqueDesc& technique = m_Desc.Techniques[(size_t)m_iTechnique];
    if (pass >= technique.Passes.size()) return GFXERR_INVALIDCALL;
    // Another effect with an open pass on the same device blocks this one until its EndPass.
    if (m_pDevice->m_pActiveEffect && m_pDevice->m_pActiveEffect != this) return GFXERR_INVALIDCALL;
    for (const EffectStateDesc& s : technique.Passes[pass].States) m_pDevice->SetRenderState(s.eState, s.uValue);
    m_iPass = (int32_t)pass;
    m_pDevice->m_pActiveEffect = this;
    return GFX_OK;
}

Result Effect::CommitChanges() {
    // Draws read the parameters as they are at the draw.
    return m_iPass >= 0 ? GFX_OK : GFXERR_INVALIDCALL;
}

// Leaves the pass's render states in force; they stay until a later pass changes them or End
// restores them. It also works after the device pointer has become null.
Result Effect::EndPass() {
    if (m_iPass < 0) return GFXERR_INVALIDCALL;
    m_iPass = -1;
    if (m_pDevice && m_pDevice->m_pActiveEffect == this) m_pDevice->m_pActiveEffect = nullptr;
    return GFX_OK;
}

Result Effect::End() {
    if (!m_bBegun) return GFXERR_INVALIDCALL;
    // Closes a pass the caller left open, so the device does not keep this effect as active after
    // End.
    if (m_iPass >= 0) EndPass();
    m_bBegun = false;
    if (m_pDevice)
        for (const EffectStateDesc& s : m_Saved) m_pDevice->SetRenderState(s.eState, s.uValue);
    // The list is dropped even when there was no device to restore to, so old values cannot reach
    // a later End.
    m_Saved.clear();
    return GFX_OK;
}

// The effect does no work of its own for loss or reset; both calls pass it to the device's
// matching hook and return that result.
Result Effect::OnLostDevice() {
    if (!m_pDevice) return GFXERR_DEVICELOST;
    return m_pDevice->OnEffectLostDevice(this);
}

Result Effect::OnResetDevice() {
    if (!m_pDevice) return GFXERR_DEVICELOST;
    return m_pDevice->OnEffectResetDevice(this);
}

// ---------------------------------------------------------------------------
Result Device::CreateEffect(const char* text, size_t size, Effect** effect, std::string* errors) {
    if (!effect) return GFXERR_INVALIDCALL;
    *effect = nullptr;
    EffectDesc desc;
    if (!ParseEffect(text, size, &desc, errors)) return GFXERR_INVALIDCALL;
    Effect* e = new Effect(this, std::move(desc));
    // The same errors string goes on to OnCreateEffect, so messages from that step land in the
    // string the parser would have used.
    return Adopt(e, [&](auto* r) { return OnCreateEffect(r, errors); }, effect);
}

} // namespace Platform::Graphics
