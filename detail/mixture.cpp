// The working set of the present components, the mixing rules and the
// temperature terms of the detailed method.
#include <cmath>

#include "detail/detail.h"
#include "detail/tables.h"
#include "detail/unrolled.h"

namespace gasz::detail {

void DetailMethod::PARAMDL(int NCOMP, std::span<const int> COMPID) {
  tmp.TLAST = 0;
  tmp.valid = false;
  memo.used = memo.next = memo.last = 0;
  helm.valid = helm.ideal_valid = helm.floor_valid = false;
  par.NCOMP = NCOMP;
  for (int j = 0; j < NCOMP; ++j) par.COMPID[j] = COMPID[j];
  facts.RGAS = CONSTANTS.RGAS;
  facts.TMIN = CONSTANTS.TMIN;
  facts.TMAX = CONSTANTS.TMAX;
  facts.PMIN = CONSTANTS.PMIN;
  facts.PMAX = CONSTANTS.PMAX;
  facts.DMAX = CONSTANTS.DMAX;
  facts.MRMIX = 0;

  for (int j = 0; j < NCOMP; ++j) {
    const ComponentRow& c = COMPONENTS[COMPID[j] - 1];
    par.MOLMASS[j] = c.MOLMASS;
    par.ENERGY[j] = c.ENERGY;
    par.SIZE[j] = c.SIZE;
    par.ORIENT[j] = c.ORIENT;
    par.QUADR[j] = c.QUADR;
    par.HTEMP[j] = c.HTEMP;
    par.DIPOLE[j] = c.DIPOLE;
    par.ASSOC[j] = c.ASSOC;
  }
  // COMPID ascends, so (COMPID[j], COMPID[k]) with j <= k is always the
  // half of the pair tables that holds the values.
  for (int j = 0; j < NCOMP; ++j) {
    const int a = COMPID[j] - 1;
    for (int k = j; k < NCOMP; ++k) {
      const int b = COMPID[k] - 1;
      par.BENERGY[j][k] = BENERGY[a][b];
      par.BSIZE[j][k] = BSIZE[a][b];
      par.BORIENT[j][k] = BORIENT[a][b];
      par.BCONF[j][k] = BCONF[a][b];
    }
  }
}

namespace {

// What terms 1..18 need inside the pair loop, looked up once per
// characterization instead of once per pair.
struct VirialTerm {
  double TEXP;
  int factor;  // 0 none, 1 orientation, 2 quadrupole, 3 high temperature, 4 dipole, 5 association
};

std::array<VirialTerm, kVirialTerms> virial_terms() {
  std::array<VirialTerm, kVirialTerms> v{};
  for (int n = 1; n <= kVirialTerms; ++n) {
    const TermRow& t = TERMS[n - 1];
    const int factor = t.GFLAG ? 1 : t.QFLAG ? 2 : t.FFLAG ? 3 : t.SFLAG ? 4 : t.WFLAG ? 5 : 0;
    v[n - 1] = {t.TEXP, factor};
  }
  return v;
}

double fifth(double x) {
  const double x2 = x * x;
  return x2 * x2 * x;
}

}  // namespace

bool DetailMethod::CHARDL(int NCOMP, std::span<double> XFRAC, double& ZB, double& DB,
                          console::Display* msg) {
  tmp.TLAST = 0;
  tmp.valid = false;
  memo.used = memo.next = memo.last = 0;
  helm.valid = helm.ideal_valid = helm.floor_valid = false;
  // A gas without components, or whose fractions cancel, has no mixture
  // parameters: every rule below would divide by zero. Refuse it before
  // anything is touched, so the caller still holds the last good gas.
  if (NCOMP < 1) return false;
  double S = 0;
  for (int j = 0; j < NCOMP; ++j) S += XFRAC[j];
  if (S == 0) return false;

  const int nc = NCOMP;
  for (int j = 0; j < nc; ++j) XFRAC[j] = XFRAC[j] / S;
  mix.XFRAC = {};
  for (int j = 0; j < nc; ++j) mix.XFRAC[j] = XFRAC[j];
  const double* x = XFRAC.data();

  double mrmix = 0;
  for (int j = 0; j < nc; ++j) mrmix += x[j] * par.MOLMASS[j];
  facts.MRMIX = mrmix;

  // Powers of the component parameters that the pair sums need again and again.
  std::array<double, kMaxComp> size5{}, size3{}, energy5{};
  double KL = 0, UL = 0, QL = 0, GMIX = 0, FMIX = 0;
  for (int j = 0; j < nc; ++j) {
    const double s = par.SIZE[j], e = par.ENERGY[j];
    size5[j] = fifth(s);
    size3[j] = s * s * s;
    energy5[j] = fifth(e);
    KL += x[j] * (s * s * std::sqrt(s));
    UL += x[j] * (e * e * std::sqrt(e));
    GMIX += x[j] * par.ORIENT[j];
    QL += x[j] * par.QUADR[j];
    FMIX += x[j] * x[j] * par.HTEMP[j];
  }

  const std::array<VirialTerm, kVirialTerms> terms = virial_terms();
  std::array<double, kVirialTerms> SB{};
  double KC = 0, UC = 0;
  for (int j = 0; j < nc; ++j) {
    for (int k = j; k < nc; ++k) {
      const double w = (k == j) ? x[j] * x[k] : 2 * x[j] * x[k];
      const double bsize = par.BSIZE[j][k], bconf = par.BCONF[j][k], borient = par.BORIENT[j][k];
      if (bsize != 1.0) KC += (fifth(bsize) - 1) * w * std::sqrt(size5[j] * size5[k]);
      if (bconf != 1.0) UC += (fifth(bconf) - 1) * w * std::sqrt(energy5[j] * energy5[k]);
      if (borient != 1.0) GMIX += (borient - 1) * 0.5 * (par.ORIENT[j] + par.ORIENT[k]) * w;

      const double EP = par.BENERGY[j][k] * std::sqrt(par.ENERGY[j] * par.ENERGY[k]);
      const double GP = borient * 0.5 * (par.ORIENT[j] + par.ORIENT[k]);
      const double V = w * std::sqrt(size3[j] * size3[k]);
      const double factor[6] = {1.0,
                                GP,
                                par.QUADR[j] * par.QUADR[k],
                                par.HTEMP[j] * par.HTEMP[k],
                                par.DIPOLE[j] * par.DIPOLE[k],
                                par.ASSOC[j] * par.ASSOC[k]};
      // EP^0 .. EP^12 and sqrt(EP) give every exponent of terms 1..18.
      double ep[13];
      ep[0] = 1;
      for (int i = 1; i < 13; ++i) ep[i] = ep[i - 1] * EP;
      const double root = std::sqrt(EP);
      for (int n = 0; n < kVirialTerms; ++n) {
        const VirialTerm& t = terms[n];
        const double power =
            t.TEXP >= 0 ? half_power(ep, root, t.TEXP) : 1 / half_power(ep, root, -t.TEXP);
        SB[n] += V * power * factor[t.factor];
      }
    }
  }

  for (int n = 0; n < kVirialTerms; ++n) mix.BVC[n] = TERMS[n].COEF * SB[n];
  mix.SIZE3 = std::pow(KL * KL + KC, 0.6);
  mix.EMIX = std::pow(UL * UL + UC, 0.2);
  mix.GMIX = GMIX;
  mix.Q2MIX = QL * QL;
  mix.FMIX = FMIX;

  base_state(ZB, DB, msg);
  return true;
}

void DetailMethod::TEMP(double T) {
  ++temp_calls_;
  B(T, tmp.BVIR);

  // Positive exponents reach 23, negative ones -13; a negative exponent is
  // taken as a positive power of T / EMIX rather than as a reciprocal.
  const double tau = mix.EMIX / T;
  const double inv = T / mix.EMIX;
  double tp[24], ip[14];
  tp[0] = 1;
  for (int k = 1; k < 24; ++k) tp[k] = tp[k - 1] * tau;
  ip[0] = 1;
  for (int k = 1; k < 14; ++k) ip[k] = ip[k - 1] * inv;
  const double tau_root = std::sqrt(tau), inv_root = std::sqrt(inv);

  unrolled::temperature_factors({tp, tau_root, ip, inv_root, mix.FMIX, mix.GMIX, mix.Q2MIX},
                                tmp.CTERM.data());
}

void DetailMethod::B(double T, double& BV) const {
  double tp[13];
  tp[0] = 1;
  for (int k = 1; k < 13; ++k) tp[k] = tp[k - 1] * T;
  const double root = std::sqrt(T);
  BV = unrolled::virial_sum(mix.BVC.data(), tp, root);
}

}  // namespace gasz::detail
