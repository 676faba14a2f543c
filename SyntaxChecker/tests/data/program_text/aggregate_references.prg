MODULE agg
  PERS num a{3}:=[1,2,3];
  PERS num b{2}:=[4,5];
  PERS num c{2,2}:=[[6,7],[8,9]];
  VAR num d:=1;
ENDMODULE
